// SPDX-License-Identifier: MIT
// Marks texts of the table code that the editor translates.

#pragma once

// Marks a text that the editor shows in the user's language (its translations are looked up in
// the context given); the table code and the tool use the text as it stands.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
