#pragma once

#include <QString>
#include <string>

#include "table_file.h"

// "-" stands for standard input or standard output.
bool IsStandardStream(const QString& path);

// The name under which messages speak of a file.
std::string DisplayName(const QString& path, bool output = false);

// Reads the file (or standard input) into a new table; any failure is a ToolError naming it.
vantrel::UniformTable ReadTableFile(const QString& path,
                                    vantrel::TableReadObserver* observer = nullptr);
