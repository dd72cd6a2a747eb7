// Sheets of identical adhesive labels: one label laid out as a worksheet
// page, repeated in columns and rows over the sheet, each copy filled with
// the data of one label by OnLabelValue. The layout and the sheet geometry
// live in a label-sheet file (".scs"), an INI file of the component library.
#pragma once

#include "base/core/Exceptions.h"
#include "base/labels/TllWorkSheet.h"

#include <QString>

#include <climits>
#include <functional>
#include <memory>

class QIODevice;
class TfrmLabelerPreview;

class ELabelerException : public Exception {
public:
    using Exception::Exception;
};

enum TLabelerIEvent { ieNewPage = 1, ieNewLabel = 2, ieFirstData = 4 };
using TLabelerIEvents = int;
enum TLabelerOEvent { oeNewPage = 1 };
using TLabelerOEvents = int;

class TCustomLabeler {
public:
    using TLabelCountEvent = std::function<void(TCustomLabeler* sender, int& ioLabelCount)>;
    using TLabelValueEvent = std::function<void(TCustomLabeler* sender, TLabelerIEvents iEvents,
                                                TLabelerOEvents& oEvents, const QString& iId, QString& ioValue)>;

    TCustomLabeler();
    virtual ~TCustomLabeler();

    QString FileName() const { return fileName_; }
    // With AutoCreate, a missing file is first written with the current
    // layout; then the file is loaded.
    void SetFileName(const QString& fileName);
    bool AutoCreate = false;

    TllWSPage& Layout() { return *layout_; }
    int PaperWidth = 210, PaperHeight = 297;
    int LabelWidth() const { return layout_->PaperCustomWidth(); }
    void SetLabelWidth(int mm) { layout_->SetPaperCustomWidth(mm); }
    int LabelHeight() const { return layout_->PaperCustomHeight(); }
    void SetLabelHeight(int mm) { layout_->SetPaperCustomHeight(mm); }
    double DistanceLeft = 5, DistanceTop = 5, DistanceHorizontal = 5, DistanceVertical = 5;

    int Columns() const;
    int Rows() const;
    int LabelsPerSheet() const { return Columns() * Rows(); }
    // The top-left corner of sheet position p in mm.
    TllDoublePoint LabelPosition(int position) const;

    void Reset();
    // ELabelerException "Nem cimke fájl, vagy rossz verzió!" on anything but
    // a version 1 label sheet; the labeler stays reset.
    void LoadFromStream(QIODevice& stream);
    void LoadFromFile(const QString& fileName);
    void SaveToStream(QIODevice& stream) const;
    void SaveToFile(const QString& fileName);

    // Fills the sheets from position first up to last (-1: no limit) and
    // shows them in the preview window.
    void Preview(int first, int last);
    // The filling alone, onto the preview's pages.
    void FillPreview(TfrmLabelerPreview& preview, int first, int last);

    TLabelCountEvent OnLabelCount;
    TLabelValueEvent OnLabelValue;

private:
    TLabelerOEvents FillLabel(int position, int filled, TllWSPage& page);

    QString fileName_;
    std::unique_ptr<TllWSPage> layout_;
};

class TllLabeler : public TCustomLabeler {
public:
    using TCustomLabeler::TCustomLabeler;
};

// The page numbers of a list such as "1;3;5-12" up to pageCount, ascending
// and each once; EPageListException on an empty number before ";" or "-", a
// range without its end, or anything but digits, ";", "-" and blanks between
// numbers.
class EPageListException : public Exception {
public:
    using Exception::Exception;
};
QList<int> ParsePageList(const QString& text, int pageCount);
