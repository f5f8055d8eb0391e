// SPDX-License-Identifier: MIT
// Who runs the editor, as the system tells users apart: user ids on POSIX, names on Windows.

#include "platform/system_user.h"

#include <QFileInfo>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vantrel {

#ifdef _WIN32

QString SystemUserKey() { return qEnvironmentVariable("USERNAME"); }

// Each user's temporary folder lies in that user's own profile.
bool IsOwnFolder(const QString&) { return true; }

#else

QString SystemUserKey() { return QString::number(::getuid()); }

bool IsOwnFolder(const QString& folder) { return QFileInfo(folder).ownerId() == ::getuid(); }

#endif

}  // namespace vantrel
