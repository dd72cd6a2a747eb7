// "Tulajdonságok" of an attached file: its name, type, size, time of change
// and folder. The desktops have no common properties window to ask for, so
// KOVA shows its own.
#pragma once

#include <QDialog>

class QFileInfo;

namespace kova::helpers {

class TfrmFileProperties : public QDialog {
    Q_OBJECT
public:
    TfrmFileProperties(const QFileInfo& file, QWidget* owner);
};

// Shows the file's properties modally; false, showing nothing, when the file
// does not exist.
bool ShowFileProperties(const QString& fileName, QWidget* owner);

}  // namespace kova::helpers
