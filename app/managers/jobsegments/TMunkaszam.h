// Job numbers composed of segments ("szelet"): the company's "muszam.par"
// cuts the 12 characters of a job number into segments, each with a
// caption, a type, a position and a width; a segment's value lines give
// the codes that may stand in it, their names and the users who may choose
// them. TMunkaszam holds that definition and describes a job number by the
// names of its pieces; the value lists of the picker "Munkaszám" are built
// here too, over the job-number file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <utility>
#include <vector>

class TTopFile;

inline constexpr int kMuszamLength = 12;
// Codes, names and captions are held blank-filled to this width.
inline constexpr int kMuszamTextLength = 40;

// Segment types: typed text, a drop-down of the value lines, and values
// gathered from the job numbers on file (the picker refuses the last).
enum TMuszamSegmentType { msTyped = 0, msList = 1, msGathered = 3 };

struct TMuszamSegment {
    int position = 0;  // 1-based, unique
    int width = 0;
    int type = 0;
    QString caption;
};

struct TMuszamValue {
    int id = 0;  // the value line's number in the file, 0 for a gathered value
    int position = 0;
    QByteArray code;  // Windows-1250, blank-filled to kMuszamTextLength
    QString name;
};

// Picker modes: entering an existing job number, a filter mask with "*"
// for a part left empty, and editing a new code.
enum TMuszamMode { mmEntry = 0, mmFilter = 1, mmEdit = 2 };

class TMunkaszam {
public:
    // Reads the definition file; a missing file gives an empty definition.
    // Two blocks of one position raise EBorvikaException "rsDupIndex".
    void LoadDefinition(const QString& path);
    // The same from the file's lines as read (DOS or Windows letters).
    void LoadLines(const QList<QByteArray>& lines);

    // Binds the job-number file and gathers the type-3 values from it when
    // asked, when nothing was gathered yet or when it is of another year.
    void Bind(TTopFile* file, bool forceGather);
    // The values of the type-3 segments replaced by the distinct non-blank
    // pieces of the job numbers on file.
    void CollectFileValues(TTopFile& file);

    // The names of the job number's known pieces joined by " / " (the
    // pieces themselves for a type-0 segment); with none the job number's
    // own name in the bound file, else empty.
    QString Describe(const QString& code) const;

    // In position order.
    std::vector<TMuszamSegment> Segments() const;
    // The segment's values in code order.
    std::vector<TMuszamValue> ValuesOf(int position) const;
    // True when no value line lists users, when the user is listed for the
    // value, or when the value lists nobody.
    bool ValueAllowed(int valueId, int user) const;
    // The first segment that does not start where the one before it ends
    // (the first at 1), has no width or passes the 12th character; nullptr
    // for a consistent definition. Descriptions work either way; the
    // picker, which joins and splits by widths, needs a consistent one.
    const TMuszamSegment* MisplacedSegment() const;

    TTopFile* File() const { return file_; }
    bool Gathered() const { return gathered_; }
    int GatheredYear() const { return gatheredYear_; }

private:
    std::map<int, TMuszamSegment> segments_;
    std::map<std::pair<int, QByteArray>, TMuszamValue> values_;
    std::set<std::pair<int, int>> valueUsers_;  // (value id, user)
    std::set<int> valuesWithUsers_;
    bool gathered_ = false;
    int gatheredYear_ = 0;
    TTopFile* file_ = nullptr;
};

// The program's definition, that of the current company's "muszam.par",
// read on first use (and again for another company's folder), bound to the
// caller's job-number file. A definition that failed to load raises again.
TMunkaszam& GetMunkaszam(TTopFile* file, bool forceGather = false);

// The picker's parts of a code: consecutive pieces of the widths.
QStringList SplitMuszamCode(const std::vector<int>& widths, const QString& code);
// The code the picker's parts compose in the mode (see TMuszamMode): each
// part cut to its width (trimmed in the filter and edit modes) and
// blank-filled to it; an empty part becomes width "*" (filter) or blanks
// (edit), and nothing in the entry mode.
QString ComposeMuszamCode(const std::vector<int>& widths, const QStringList& parts, int mode);
// Whether the job number (blank-filled to 12) is on file.
bool MuszamExists(TTopFile& file, const QString& code);

// The entries of the value list of segment index ("" first, then "code -
// name"): the values the user may choose, in the entry and filter modes
// only those that some job number on file matches together with the other
// parts. False when the segment has no values (its list is left as it is).
// The file's own filter is put back however the walk ends.
bool MuszamValueList(const TMunkaszam& definition, TTopFile& file, int index, const QStringList& parts, int mode,
                     int user, QStringList& entries);
