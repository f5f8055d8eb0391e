// SPDX-License-Identifier: MIT
// The palette as a picture: one row of squares per uniform, written as a PNG file.

#pragma once

#include <string>

#include "uniform_table.h"

namespace vantrel {

constexpr int PaletteSquareSize = 16;

// A PNG of 8-bit RGB: one row per uniform in use, one 16-pixel square per part, each in the
// colour its swatch paints; a table without uniforms gives one black row.
std::string PaletteImagePng(const UniformTable& table);

}  // namespace vantrel
