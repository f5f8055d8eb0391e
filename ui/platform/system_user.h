// SPDX-License-Identifier: MIT
// Who runs the editor, as the system tells users apart.

#pragma once

#include <QString>

namespace vantrel {

// A short name for this user, fit for a file name, that no other user of the machine has.
QString SystemUserKey();

// Whether this user owns the folder. The temporary folder may be shared with other users: only
// a folder of this user's own is used or searched there.
bool IsOwnFolder(const QString& folder);

}  // namespace vantrel
