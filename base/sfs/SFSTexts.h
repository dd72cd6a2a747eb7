// The text rules of the document store and its event file: the error class,
// folder and name normalisation, the 14-digit stamps of history texts, dates
// cut to whole seconds, and the display lists of kinds and statuses.
#pragma once

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

class EllSingleFileSystem : public Exception {
public:
    using Exception::Exception;
};

// Trimmed, with a leading and a trailing "\"; empty is the root "\".
QString NormalizeFolder(const QString& folder);
// Trimmed; an empty name raises EllSingleFileSystem.
QString CheckName(const QString& name);

// A path's parts around its last folder separator, "/" or "\"; the folder
// part keeps its separator.
QString SFSFilePart(const QString& path);
QString SFSFolderPart(const QString& path);

// "yyyymmddhhnnss".
QString FormatStamp(TDateTime value);
// The date of a stamp; 0 when the text is no stamp of a real date and time.
TDateTime ParseStamp(const QString& text);
// A history text as listed: a leading stamp and its ";" become the date and
// time, ": " and the rest; any other text is only trimmed.
QString ListedLogText(const QString& text);

// The milliseconds dropped; 0 stays 0.
TDateTime CutToSeconds(TDateTime value);
// The date of a new version or record: cut to seconds, 0 stands for now.
TDateTime WrittenDate(TDateTime value);
QDateTime ToQDateTime(TDateTime value);
TDateTime NowDateTime();
// "yyyy.mm.dd hh:nn:ss".
QString DateTimeWithSecondsText(TDateTime value);

// "A művelet nem végrehajtható!" and "A(z) "<folder><name>" fájl nem létezik!".
QString SFSNotAllowedText();
QString SFSMissingText(const QString& folder, const QString& name);

// A change is told by its stamp, so each change gets a stamp later than the
// one before by at least this much.
inline constexpr double kSFSStampStep = 1.0 / 86400000.0;

// Display texts: store kinds 0..2, statuses 0..6, log kinds 1..9. A value
// outside the range raises std::out_of_range.
QString StoreKindText(int kind);
QString StatusText(int status);
QString LogKindText(int kind);
