#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "forms/form_template.h"

namespace tessalin::wizards {

// One row of a dialog's control table. Every field has a default, so a row written with designated initializers
// names only the columns the table fills in and stays warning-free; toControls turns the rows into the form
// layer's templates.
struct ControlRow {
    int id = 0;
    forms::ControlKind kind = forms::ControlKind::Label;
    std::string_view name = {};
    std::string_view text = {};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned style = forms::Style::None;
    std::string_view tooltip = {};
    std::span<const std::string_view> items = {};
    std::string_view font = {};
    std::optional<forms::Rgb> textColour = {};
    std::string_view icon = {};
    int dropHeight = 0;
    int rangeMin = 0;
    int rangeMax = 100;
    int gridColumns = 1;
    int gridRows = 1;
};

constexpr forms::ControlTemplate toControl(const ControlRow& row) {
    forms::ControlTemplate control{};
    control.id = row.id;
    control.kind = row.kind;
    control.name = row.name;
    control.text = row.text;
    control.x = row.x;
    control.y = row.y;
    control.width = row.width;
    control.height = row.height;
    control.style = row.style;
    control.tooltip = row.tooltip;
    control.items = row.items;
    control.font = row.font;
    control.textColour = row.textColour;
    control.icon = row.icon;
    control.dropHeight = row.dropHeight;
    control.rangeMin = row.rangeMin;
    control.rangeMax = row.rangeMax;
    control.gridColumns = row.gridColumns;
    control.gridRows = row.gridRows;
    return control;
}

template <std::size_t N>
constexpr std::array<forms::ControlTemplate, N> toControls(const std::array<ControlRow, N>& rows) {
    std::array<forms::ControlTemplate, N> controls{};
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = toControl(rows[i]);
    }
    return controls;
}

}  // namespace tessalin::wizards
