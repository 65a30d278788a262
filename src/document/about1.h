#pragma once

#include <span>

#include "forms/form.h"

namespace tessalin::document {

// The about box: the product's name, the maker's copyright, web address and e-mail address, and one OK
// button. It returns nothing; every way out (OK, Enter, Escape, the close box) ends it with EndCode::Ok.
class about1 : public forms::Form {
public:
    about1();

private:
    void onClose(forms::FormView& view);

    static const forms::EventBinding eventTable[];
};

}  // namespace tessalin::document
