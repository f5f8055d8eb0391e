#pragma once

#include <QString>

// Each returns the exit status or throws ToolError; an empty path or "-" is the standard stream.
int Normalize(const QString& input, const QString& output);
// An empty entry shows every entry.
int Show(const QString& input, const QString& entry, bool json);
int Check(const QString& input);
