// "Számla": shows and prints documents over a print mask. A producer adds
// prepared print images (TBiz) with BizAdd and calls Execute; the form lays
// the current image out over the mask the image names, page by page, into a
// picture it shows zoomed, prints the ticked images (copies, page ranges,
// the footer line), and saves the current page as a picture or every page
// as text. The panels "Melléklet", "VÁM tarifa" and "Kitárolás" open the
// attachment sheets of the current image.
//
// GetFieldText and FilterFieldText are the hooks a descendant overrides to
// add tokens or change line texts.
#pragma once

#include "app/print/PageBackground.h"
#include "app/print/SzamlaPages.h"
#include "app/print/TBiz.h"
#include "app/print/TextGrid.h"
#include "base/masks/TMaskFile.h"

#include <QDialog>
#include <QImage>
#include <QPicture>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QTextEdit;
class QListWidget;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabBar;
class TF1Form;

// What a print run was asked for: the copies, the page range (to 0: the
// last page) and the trays; a second tray other than the default one puts
// every page into a job of its own and the final page of every copy (of
// the first copy only with firstCopyOnly) onto the second tray.
struct TPrintChoice {
    int copies = 1;
    int from = 1;
    int to = 0;
    int defaultTray = 0;
    int secondTray = -1;
    bool firstCopyOnly = false;
};

// Where a print run sends its pages: print jobs, each fed from one tray.
class TPrintJobs {
public:
    virtual ~TPrintJobs() = default;
    // Starts a job whose paper comes from the tray (0 the printer's own
    // choice); the device its pages are painted on.
    virtual QPagedPaintDevice& Begin(int tray) = 0;
    // After the job's painter ended.
    virtual void End() {}
};

// The print jobs of a printer: the tray is chosen on it before each job.
class TPrinterJobs : public TPrintJobs {
public:
    explicit TPrinterJobs(QPrinter& printer) : printer_(printer) {}
    QPagedPaintDevice& Begin(int tray) override;

private:
    QPrinter& printer_;
};

class TGSzamlaForm : public QDialog {
public:
    // The kinds of SavePage.
    enum TSaveKind { SaveJpeg = 0, SaveBitmap = 1, SaveText = 2, SavePdf = 3 };

    explicit TGSzamlaForm(QWidget* owner = nullptr);
    ~TGSzamlaForm() override;

    // Appends a ticked document; the form owns the image, and its sheets,
    // from now on.
    void BizAdd(std::unique_ptr<TBiz> biz, const QString& caption);
    void BizClear();
    // Opens the mask and shows the form modally; false (after the alert)
    // when the mask file is in neither the data nor the program folder.
    bool Execute();
    // Opens the mask of the first image and renders page 1 without showing
    // the form: what Execute does before it shows it, for the print paths
    // that only file pages away.
    bool Prepare();

    // Renders the current page of the current image.
    void RenderPage();
    // Kind 0 JPEG, 1 bitmap: the current page; kind 2: every page of the
    // current image as line-printer text; kind 3: every page of it as a PDF
    // as it prints. False when the file cannot be written.
    bool SavePage(const QString& fileName, int kind);
    // Every page of copies copies of the current image into the files
    // fileOf(copy, page) names, in the kind of SavePage (text: each page's
    // own text); written lists the files written. The copy numbers print as
    // while printing. False at the first file that cannot be written
    // (unwritten names it); the pages after it are not tried.
    bool SaveDocumentPages(int copies, int kind, const std::function<QString(int, int)>& fileOf,
                           QStringList& written, QString& unwritten);
    // Prints the ticked documents as the choice says, each page scaled
    // into the sheet above a footer line; cash vouchers three to a sheet
    // (one, in its top third, with "p.biz.lap").
    void PrintDocuments(TPrintJobs& jobs, const TPrintChoice& choice);
    // The same as line-printer text: every page its own print of text lines
    // on the printer in the line-printer font.
    void PrintLines(QPrinter& printer, const TPrintChoice& choice);
    // Appends the shown page's text lines to the memo, or, without one,
    // prints them on the line printer.
    void TextSzlaPrint(QTextEdit* memo = nullptr);

    // The line-printer settings ("Sornyomtató beállításai..."), kept with
    // the placement: font name (30 characters) and printer name (60).
    QString LineFont, LinePrinter;

    virtual QString GetFieldText(const TMaskField& field);
    virtual QString FilterFieldText(const QString& token, const QString& text, const uint8_t* voucherKey, int line);

    // State a caller and the tests read.
    TBiz* Current() const { return current_; }
    const TSzamlaPages& Pages() const { return pages_; }
    int Page() const { return page_; }
    void SetPage(int page);
    int Zoom() const { return zoom_; }
    int Copies() const { return copies_; }
    QString FormName() const;
    QStringList FormNames() const;
    const QPicture& Picture() const { return picture_; }
    QStringList PageText() const { return grid_.Lines(); }
    QString NoteBlock() const { return noteBlock_; }

    // For a field whose name holds "[" (code: the three characters after
    // it) and for "+VevőCikk-kód" ("@01") and "+VevőCikknév" ("@02"): text
    // holds the field's stored text and becomes what prints; line 0 for
    // single texts.
    std::function<void(TGSzamlaForm&, const uint8_t* voucherKey, QString& text, int line, const QString& code)>
        OnFieldCode;
    // For a field of a mask with a language code, last: token, the field's
    // text, the text that prints, the language, the print line (0 for single
    // texts) and the voucher key.
    std::function<void(const QString& token, const QString& text, QString& result, const QString& language, int line,
                       const uint8_t* voucherKey)>
        OnFieldFilter;
    std::function<void(TGSzamlaForm&, TBiz&)> OnBeforePrint;
    std::function<void(TGSzamlaForm&)> OnPrinted;
    // After each printed document, its last page still rendered: a caller
    // files the image or marks what the document names.
    std::function<void(TGSzamlaForm&, TBiz&)> OnDocumentPrinted;
    std::function<void(TBiz&)> OnNote;
    // By "Melléklet", which it shows even on an image without an attachment
    // sheet: true shows the image's sheet when it has one.
    std::function<bool(TBiz&)> OnAttachment;

    // A voucher number as a file name: characters other than letters,
    // digits and "-" become "_".
    static QString SafeFileName(const QString& number);
    // The footer under every printed page of a normal print.
    static QString FooterText();
    // The lines a text takes in a box with this font: wrapped at a blank,
    // "-" or ";", as many as the box height holds; a word that does not fit
    // and a text that does not end in the box end in "...".
    static QStringList FieldLines(const QString& text, const QFont& font, const QRect& box);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();
    bool OpenMask();
    void ReadPlacement();
    void WritePlacement();
    void ShowPicture();
    // "Melléklet", "VÁM tarifa" and "Kitárolás" for the sheets the current
    // image has.
    void ShowPanels();
    void ShowSheet(TF1Form* sheet);
    void ChangeZoom(int step);
    void NextForm(int step);
    void SaveToFile();
    bool SavePdfFile(const QString& fileName);
    // "Nyomtatás állományba": the file the user chose, named after the
    // voucher; kind in: the filter offered first, out: the kind of the file
    // chosen. Empty when cancelled.
    QString AskFileName(int& kind, bool pdfOnly);
    // With "szamladir" a printed page is also kept there as a JPEG: voucher
    // number, page, copy, the program date and the time.
    void KeepPrintedPage(int copy, int page);
    // Renders every page of the choice of every ticked document, each copy
    // with its number, and hands it to printPage.
    void PrintRun(const TPrintChoice& choice, const std::function<void(int copy, int page)>& printPage);
    void Print(const QString& printerName, bool ask);
    void PrintToLinePrinter();
    bool AskChoice(QPrinter& printer, TPrintChoice& choice);
    // A job on the PDF writer asks for its file; false when cancelled.
    bool AskPdfFile(QPrinter& printer);
    TPrintChoice DefaultChoice() const;
    QString JobTitle() const;
    void SelectLinePrinter(QPrinter& printer) const;
    void LinePrinterSettings();
    void ShowFileProperties();
    // The shown page onto the sheet: a cash voucher into the third of it
    // (0 to 2), a normal page above the footer line.
    void DrawSheet(QPainter& painter, int third = 0);
    // Draws the page RenderPage chose, in page units.
    void DrawPage(QPainter& painter);
    void DrawField(QPainter& painter, const TMaskField& field, const TMaskField* style, const QString& text, int top);
    void DrawText(QPainter& painter, const QRect& box, int alignment, const QString& text);
    // False when the field is no bar code the renderer draws, or its text no
    // valid one: the text is printed then.
    bool DrawBarcode(QPainter& painter, const TMaskField& field, const QRect& box, const QString& text);
    QPixmap PagePixmap() const;
    QString LineFieldText(const TMaskField& field, int line);
    // The text through OnFieldFilter when the field has a language.
    QString InLanguage(const TMaskField& field, const QString& text, int line);

    std::vector<std::unique_ptr<TBiz>> documents_;
    TBiz* current_ = nullptr;
    std::unique_ptr<TMaskFile> mask_;
    QString maskFolder_;
    TSzamlaPages pages_;
    int page_ = 1;
    int zoom_ = 100;
    int copies_ = 1;
    bool printing_ = false;
    QPicture picture_;
    TMaskPage layout_;  // the layout of the page shown
    int layoutIndex_ = 0;
    int first_ = 1, last_ = 0;  // its print lines
    std::vector<int> order_;
    TPageBackground background_;
    QSet<QString> missingBackgrounds_;
    QSize pageSize_;
    TTextGrid grid_;
    QString noteBlock_;
    QString lastForm_;

    QTabBar* tabs_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QPushButton* attachmentPanel_ = nullptr;
    QPushButton* tariffPanel_ = nullptr;
    QPushButton* locationPanel_ = nullptr;
    QListWidget* list_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* view_ = nullptr;
    QAction* linePrinterItem_ = nullptr;
    QPrinter* linePrinter_ = nullptr;  // while PrintLines runs
};
