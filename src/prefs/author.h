#pragma once

#include <span>

#include "forms/form.h"
#include "forms/services.h"

namespace tessalin::prefs {

// The author dialog: whether new documents get an author stamp, and the author's name and company for it.
// Created once with the main window. OK writes "Author", "Company" and "Stamp" to the settings store; it never
// reads them, so every opening starts empty with neither option chosen.
class Author : public forms::Form {
public:
    explicit Author(forms::SettingsStore& settings);

private:
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    forms::SettingsStore& settings;
};

}  // namespace tessalin::prefs
