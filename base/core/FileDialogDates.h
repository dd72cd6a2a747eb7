// Qt's file dialog writes the "Date Modified" column by QLocale::system(),
// which follows the user's setting (a bare C setting shows "29 Dec 2026"),
// and the program leaves the process's locale alone: the windows' date form
// is put over that column instead.
#pragma once

class QFileDialog;

// Shows the windows' date form (DisplayedDateTimeText) in the dialog's
// lists; a dialog given a model of its caller's own keeps it.
void ShowDisplayDates(QFileDialog& dialog);
// Does so for every file dialog of the application as it is shown,
// QFileDialog's static functions' among them; the program calls it once at
// start.
void ShowDisplayDatesInFileDialogs();
