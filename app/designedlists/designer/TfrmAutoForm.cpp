/*
 * Offers the sample formats of a workbook file as live previews and applies the chosen one to the
 * selected range. The constructor reads the file into samples_ and copies each sample into a small
 * book of its own, shown by a view in a scrolling list. Focus or a double click on a view reaches
 * eventFilter, which selects through SetSample. AutoFormatSelection runs the dialog and then hands
 * the samples, the chosen index and the ticked aspects to ApplyAutoFormat.
 */
#include "app/designedlists/designer/TfrmAutoForm.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TRst.h"
#include "base/helpers/FileHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/sheetview/TSheetView.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace designedlists {

namespace {

constexpr int kPreviewHeight = 120;

// Made without a parent; adding it to the group's layout gives it one. Every aspect starts ticked,
// so accepting at once copies the full format.
QCheckBox* AspectBox(const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

} // namespace

TfrmAutoForm::TfrmAutoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoForm"));
    setWindowTitle(QStringLiteral("Automatikus formázás"));
    TWaitCursor wait;
    const QString fileName = QString::fromLatin1(AutoFormatFileName);
    QString folder;
    // Throwing from the constructor means no dialog comes into being: the destructor does not run,
    // so no placement is saved, and AutoFormatSelection ends before touching the book.
    if (!LocateDataOrProgramFile(fileName, folder))
        throw EBorvikaException(Tr(QStringLiteral(
            "rsNotFoundAutoFormatFile=Nem található az automatikus formázásokat tartalmazó autoform.vts állomány")));
    samples_.Read(FindFileNoCase(folder, fileName));
    samples_.SetSheet(1);

    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    const QStringList names = AutoFormatSamples(samples_);
    for (int k = 0; k < names.size(); ++k) {
        auto book = std::make_unique<TF1Book6>();
        // Samples lie below each other, 6 rows by 5 columns, and start 7 rows apart. Sample 0 is
        // in rows 1 to 6 and sample 2 in rows 15 to 20; each lands at the top left of its own
        // book.
        book->CopyRange(1, 1, 6, 5, samples_, 7 * k + 1, 1, 7 * k + 6, 5);
        book->SetBackColor(SheetColorWhite);
        // From here on the book is stripped down to a picture: protected, with no headings, grid
        // lines, bars, tabs or selection.
        book->SetEnableProtection(true);
        book->SetShowColHeading(false);
        book->SetShowRowHeading(false);
        book->SetShowGridLines(false);
        book->SetShowEditBar(false);
        book->SetShowHScrollBar(false);
        book->SetShowVScrollBar(false);
        book->SetShowTabs(0);
        book->SetShowSelections(false);
        book->SetBorderStyle(0);
        for (int col = 1; col <= 5; ++col)
            book->SetColWidth(col, samples_.ColWidth(col));
        auto* view = new TSheetView;
        view->setObjectName(QStringLiteral("Sample%1").arg(k));
        view->setFixedHeight(kPreviewHeight);
        view->setFrameShape(QFrame::NoFrame);
        view->SetBook(book.get());
        view->installEventFilter(this);
        listLayout->addWidget(view);
        previews_.push_back(view);
        // The view points to a book that this vector owns. Moving the unique_ptr, or the vector
        // growing, does not move the book itself, so the pointer given to SetBook stays good.
        previewBooks_.push_back(std::move(book));
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);

    auto* aspects = new QGroupBox(QStringLiteral("Másolandó tulajdonságok"));
    auto* aspectLayout = new QVBoxLayout(aspects);
    cbNumber = AspectBox(QStringLiteral("cbNumber"), QStringLiteral("Szám"));
    cbFont = AspectBox(QStringLiteral("cbFont"), QStringLiteral("Font"));
    cbBorder = AspectBox(QStringLiteral("cbBorder"), QStringLiteral("Szegély"));
    cbPattern = AspectBox(QStringLiteral("cbPattern"), QStringLiteral("Minta"));
    cbAlignment = AspectBox(QStringLiteral("cbAlignment"), QStringLiteral("Igazítás"));
    for (QCheckBox* box : {cbNumber, cbFont, cbBorder, cbPattern, cbAlignment})
        aspectLayout->addWidget(box);
    aspectLayout->addStretch();
    BtnRendben = new TBtnRendben;
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon;
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    aspectLayout->addWidget(BtnRendben);
    aspectLayout->addWidget(BtnPardon);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(aspects);
    resize(520, 420);
    // Loaded after resize, so that a stored placement can override the default size.
    LoadFormPlacement(this);
    SetSample(0);
}

TfrmAutoForm::~TfrmAutoForm() { SaveFormPlacement(this); }

// An index out of range is ignored, which also covers the constructor's SetSample(0) when the file
// holds no samples. The frame comes off the old preview before it goes on the new one, so choosing
// the same sample again leaves it framed.
void TfrmAutoForm::SetSample(int sample)
{
    if (sample < 0 || sample >= SampleCount())
        return;
    previews_[sample_]->setFrameShape(QFrame::NoFrame);
    sample_ = sample;
    previews_[sample_]->setFrameShape(QFrame::Box);
}

TAutoFormatAspects TfrmAutoForm::Aspects() const
{
    // Filled by position, so the order here must follow the fields of TAutoFormatAspects.
    return {cbNumber->isChecked(), cbFont->isChecked(), cbBorder->isChecked(), cbPattern->isChecked(),
            cbAlignment->isChecked()};
}

bool TfrmAutoForm::eventFilter(QObject* watched, QEvent* event)
{
    for (int k = 0; k < SampleCount(); ++k) {
        if (watched != previews_[k])
            continue;
        // Focus only selects and the event goes on to the normal handling, so moving through the
        // previews by keyboard selects as well.
        if (event->type() == QEvent::FocusIn)
            SetSample(k);
        else if (event->type() == QEvent::MouseButtonDblClick) {
            // Selects first, so that accept closes the dialog with the sample that was
            // double-clicked. The event ends here.
            SetSample(k);
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The range is checked before the dialog is built and the sample file read. The dialog must live
// until ApplyAutoFormat is done, because the samples belong to it.
void AutoFormatSelection(TF1Book6& book, QWidget* parent)
{
    CheckAutoFormatRange(book);
    TfrmAutoForm dialog(parent);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    TWaitCursor wait;
    ApplyAutoFormat(dialog.Samples(), dialog.Sample(), book, dialog.Aspects());
}

} // namespace designedlists
