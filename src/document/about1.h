#pragma once

#include <span>

#include "forms/form.h"

namespace tessalin::document {

// The about box: the product's name, the maker's copyright, web address and e-mail address, and one OK
// button. It returns nothing; every way out (OK, Enter, Escape, the close box) ends it with result 1.
class about1 : public forms::Form {
public:
    const forms::DialogTemplate& dialogTemplate() const override;
    std::span<const forms::EventBinding> bindings() const override;

    void close(forms::FormView& view);
};

}  // namespace tessalin::document
