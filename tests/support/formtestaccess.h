#pragma once

#include "app/zakl_okno.h"

// The main window's game and its own fields, as a test sets them up and reads them back.
// The controls are found by their object names instead.
struct FormTestAccess {
    static Game &GameOf(TForm1 &form) { return form.game_; }
    static WindowFlags &Flags(TForm1 &form) { return form.flags_; }
    static int MenuRow(const TForm1 &form) { return form.marks_.MenuRow; }
    static int MenuCol(const TForm1 &form) { return form.marks_.MenuCol; }
    static const FileDialogOptions &OpenDialog1(const TForm1 &form) { return form.OpenDialog1; }
    static const FileDialogOptions &SaveDialog1(const TForm1 &form) { return form.SaveDialog1; }
};
