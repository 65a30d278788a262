#pragma once

#include <span>
#include <string>

#include "forms/form.h"

namespace tessalin::insert {

// The text size chooser of the "Text size" snippet: sixteen relative font sizes. Created once with the main
// window; the chosen size is set by OK and emptied by Cancel or the close box.
class textsize : public forms::Form {
public:
    textsize();

    const forms::DialogTemplate& dialogTemplate() const override;
    std::span<const forms::EventBinding> bindings() const override;

    // Such as "+2"; empty after Cancel or the close box.
    const std::string& chosenSize() const { return size; }

protected:
    void cancel(forms::FormView& view) override;

private:
    void onListCreated(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    std::string size;
};

}  // namespace tessalin::insert
