// SPDX-License-Identifier: MIT
// Numbered resources of the editor: dialogs, menu, icon, strings and controls.

#pragma once

// Numbered resources of the editor: dialogs, menu, icon, strings and controls.
namespace vantrel {

constexpr int IDC_STATIC = -1;
constexpr int IDOK = 1;

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_VANTREL_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;  // the menu and the program icon

constexpr int IDC_INDEX_LIST = 1001;
constexpr int IDC_FIRST_OFFSET_FIELD = 1002;  // + 3 * column + channel
constexpr int IDC_LAST_OFFSET_FIELD = 1025;
constexpr int IDC_CAPTION_COLUMN0 = 1029;
constexpr int IDC_CAPTION_BODY = 1030;
constexpr int IDC_CAPTION_LEGS = 1031;
constexpr int IDC_CAPTION_HEAD = 1032;
constexpr int IDC_CAPTION_BELT = 1033;
constexpr int IDC_CAPTION_BOOT = 1034;
constexpr int IDC_CAPTION_WEAP = 1035;
constexpr int IDC_CAPTION_COLUMN7 = 1036;
constexpr int IDC_SWATCH_STRIP = 1038;

}  // namespace vantrel
