// SPDX-License-Identifier: MIT
// Uniforms as text on the clipboard: the file's own lines, read by the file's rules.

#pragma once

#include <QString>
#include <vector>

#include "uniform_table.h"

namespace vantrel {

// The line the writer writes for a uniform, without its line end.
QString UniformLine(const UniformWords& words);

// Uniforms read from the clipboard's text by the file's reading rules, one per data line; or,
// where a data line is not exactly eight clean values, what is wrong with the first such line.
struct PastedUniforms {
    std::vector<UniformWords> uniforms;
    QString fault;
};
PastedUniforms ReadPastedUniforms(const QString& text);

}  // namespace vantrel
