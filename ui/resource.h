// SPDX-License-Identifier: MIT
// Numbered resources of the editor: dialogs, menu, icon, strings, controls and commands.

#pragma once

// Numbered resources of the editor: dialogs, menu, icon, strings, controls and commands.
namespace vantrel {

constexpr int IDC_STATIC = -1;
constexpr int IDOK = 1;

constexpr int IDM_ABOUTBOX = 0x0010;  // system command; its low four bits are not part of it
constexpr int SC_CLOSE = 0xF060;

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

constexpr int ID_FILE_OPEN = 32771;
constexpr int ID_FILE_SAVE = 32772;
constexpr int ID_FILE_SAVE_AS = 32774;
constexpr int ID_FILE_EXIT = 32775;
constexpr int ID_EDIT_UNDO = 32776;
constexpr int ID_EDIT_REDO = 32777;
constexpr int ID_EDIT_SET_PART_COLOR = 32778;
constexpr int ID_EDIT_REVERT_UNIFORM = 32779;
constexpr int ID_EDIT_COPY_UNIFORM = 32780;
constexpr int ID_EDIT_PASTE_UNIFORM = 32781;
constexpr int ID_FILE_EXPORT_PALETTE = 32790;
constexpr int ID_VIEW_OVERVIEW = 32791;
constexpr int ID_VIEW_FIGURE = 32792;
constexpr int ID_VIEW_VISION_NORMAL = 32793;  // + ColorVision, in its order
constexpr int ID_WINDOW_MENU = 32810;
constexpr int ID_FILE_IMPORT_PALETTE = 32800;
constexpr int ID_FILE_COMPARE_WITH = 32801;
constexpr int ID_FILE_COMPARE_WITH_DISK = 32802;
constexpr int ID_FILE_MERGE = 32803;
constexpr int ID_EDIT_MAKE_DISTINCT = 32820;

}  // namespace vantrel
