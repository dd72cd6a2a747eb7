// Job numbers composed of segments, in their least form: the job number is
// one segment, its composite name the trimmed name of its MUSZAM record, and
// the segment dialog "Munkaszám" edits the whole number in one field.
#pragma once

#include <QString>

class QWidget;
class TTopFile;

class TMunkaszam {
public:
    // The shared object; with reload, or for another file, it is made again.
    static TMunkaszam& Shared(TTopFile* muszam, bool reload = false);

    // The segment names joined by " / "; with one segment the trimmed name
    // of the job number's record, empty when it is not stored.
    QString CompositeName(const QString& jobNumber) const;

private:
    TTopFile* muszam_ = nullptr;
};

// The dialog "Munkaszám" on the job number; true on OK with it replaced.
bool EditMuszamCode(TTopFile* muszam, QString& jobNumber, int mode, QWidget* owner = nullptr);
