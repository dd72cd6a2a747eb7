#include "base/sheetform/TF1Form.h"

#include "base/sheetform/F1FormPlacement.h"
#include "base/sheetform/PrintF1Book.h"
#include "base/helpers/WindowOps.h"

#include "base/report/ReportContext.h"
#include "base/report/WriteSheetHtml.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/ll/StandardIcons.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetPrinter.h"
#include "base/sheetview/TSheetView.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace {

TF1Form::SaveDialog& SaveDialogHook()
{
    static TF1Form::SaveDialog dialog = &TSheetView::SaveFileDlg;
    return dialog;
}

std::function<void(TF1Form&)>& CustomiseHookRef()
{
    static std::function<void(TF1Form&)> hook;
    return hook;
}

// The caption cut before its first " - ", then " - " and the suffix when there is one.
QString CaptionWithSuffix(const QString& caption, const QString& suffix)
{
    const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
    const QString title = dash < 0 ? caption : caption.left(dash);
    return suffix.isEmpty() ? title : title + QStringLiteral(" - ") + suffix;
}

constexpr int kMaxFileName = 100;

} // namespace

void TF1Form::SetSaveDialog(SaveDialog dialog)
{
    SaveDialogHook() = dialog ? std::move(dialog) : SaveDialog(&TSheetView::SaveFileDlg);
}

bool TF1Form::AskSaveFile(const QString& title, QString& path, int& fileType)
{
    return SaveDialogHook()(this, title, path, fileType);
}

void TF1Form::SetCustomiseHook(std::function<void(TF1Form&)> hook) { CustomiseHookRef() = std::move(hook); }

TF1Form::TF1Form(QWidget* owner, bool restoreColumnWidths)
    : QMainWindow(owner, Qt::Window), RestoreColumnWidths(restoreColumnWidths), book_(std::make_unique<TF1Book6>()),
      view_(new TSheetView(this))
{
    setObjectName(QStringLiteral("F1Form"));
    // The name command files address the sheet by.
    view_->setObjectName(QStringLiteral("F1Book"));
    // The listings' widths (characters times 107) are twips.
    book_->SetColWidthUnits(1);
    resize(600, 400);
    BuildControls();
    Initialise();
}

TF1Form::~TF1Form()
{
    view_->SetBook(nullptr);
    SetSavedColumnWidths(book_.get(), std::nullopt);
}

QPushButton* TF1Form::AddToolButton(const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption, bar_);
    button->setObjectName(objectName);
    bar_->addWidget(button);
    return button;
}

void TF1Form::BuildControls()
{
    setCentralWidget(view_);
    QToolBar* bar = addToolBar(QString());
    bar->setMovable(false);
    bar_ = bar;
    const auto button = [&](const char* name, const QString& hint, QStyle::StandardPixmap icon, auto slot) {
        QAction* action = bar->addAction(StandardIcon(icon), hint, this, slot);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        return action;
    };
    button("SBtnSave", QStringLiteral("Mentés"), QStyle::SP_DialogSaveButton, &TF1Form::SBtnSaveClick);
    button("SBtnPrint", QStringLiteral("Nyomtatás"), QStyle::SP_FileIcon, &TF1Form::Print);
    button("PPreview", QStringLiteral("Nyomtatási kép"), QStyle::SP_FileDialogContentsView, &TF1Form::PrintPreview);
    button("SBtnCopy", QStringLiteral("Másolás"), QStyle::SP_FileLinkIcon, &TF1Form::CopySelection);
    button("SBtnPaste", QStringLiteral("Beszúrás"), QStyle::SP_ArrowDown, &TF1Form::PasteClipboard);
    auto* sortButton = new QPushButton(QStringLiteral("Rendezés"), bar);
    sortButton->setObjectName(QStringLiteral("Button1"));
    connect(sortButton, &QPushButton::clicked, this, &TF1Form::Sort);
    bar->addWidget(sortButton);

    zoom_ = new QComboBox(bar);
    zoom_->setObjectName(QStringLiteral("Zoom"));
    zoom_->setToolTip(QStringLiteral("Nagyítás"));
    zoom_->setEditable(true);
    zoom_->setInsertPolicy(QComboBox::NoInsert);
    zoom_->addItems({QStringLiteral("20%"), QStringLiteral("25%"), QStringLiteral("30%"), QStringLiteral("40%"),
                     QStringLiteral("50%"), QStringLiteral("60%"), QStringLiteral("70%"), QStringLiteral("75%"),
                     QStringLiteral("80%"), QStringLiteral("90%"), QStringLiteral("100%"), QStringLiteral("150%"),
                     QStringLiteral("200%")});
    zoom_->setCurrentText(QStringLiteral("100%"));
    // A choice from the list applies at once; typed text on Enter or leaving the box.
    connect(zoom_, &QComboBox::activated, this, [this](int index) { ApplyZoomText(zoom_->itemText(index)); });
    connect(zoom_->lineEdit(), &QLineEdit::editingFinished, this, [this] { ApplyZoomText(zoom_->currentText()); });
    bar->addWidget(zoom_);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fájl"));
    file->addAction(QStringLiteral("&Mentés"), QKeySequence(Qt::CTRL | Qt::Key_S), this, &TF1Form::SaveAs);
    file->addAction(QStringLiteral("Nyomtatási kép"), this, &TF1Form::PrintPreview);
    file->addAction(QStringLiteral("Nyomt&atás"), QKeySequence(Qt::CTRL | Qt::Key_P), this, &TF1Form::Print);
    file->addAction(QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape), this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("S&zerkesztés"));
    edit->addAction(QStringLiteral("&Másolás"), QKeySequence(Qt::CTRL | Qt::Key_C), this, &TF1Form::CopySelection);
    edit->addAction(QStringLiteral("&Táblázat testreszabás"), this, &TF1Form::Customise);
    edit->addAction(QStringLiteral("Ke&resés"), QKeySequence(Qt::Key_F6), this, &TF1Form::Find);
    QMenu* window = menuBar()->addMenu(QStringLiteral("Ablak"));
    freezeAction_ = window->addAction(QStringLiteral("Ablaktábla befagyasztása"), this, &TF1Form::Freeze);
    unfreezeAction_ = window->addAction(QStringLiteral("Ablaktábla feloldása"), this, &TF1Form::Unfreeze);
    unfreezeAction_->setEnabled(false);
}

void TF1Form::Initialise()
{
    FreeOnClose = true;
    book_->SetRow(1);
    const std::optional<TF1FormPlacement> placement = TF1FormPlacement::Read(RName());
    if (placement) {
        PlacementLoaded = true;
        setWindowState(Qt::WindowNoState);
        setGeometry(placement->Bounds);
        if (placement->WindowState == 1)
            setWindowState(Qt::WindowMinimized);
        else if (placement->WindowState == 2)
            setWindowState(Qt::WindowMaximized);
        if (RestoreColumnWidths)
            for (int c = 1; c <= 255; ++c)
                book_->SetColWidth(c, std::max(0, placement->ColumnWidths[size_t(c - 1)]));
        ZoomPercent = placement->Zoom;
    } else {
        resize(400, 600);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
        ZoomPercent = 100;
        PlacementLoaded = false;
        FileType = 11;
    }
    TSavedColumnWidths widths;
    widths.PlacementLoaded = PlacementLoaded;
    widths.RestoreColumnWidths = RestoreColumnWidths;
    if (placement)
        widths.Widths = placement->ColumnWidths;
    SetSavedColumnWidths(book_.get(), widths);
    OverwriteWithoutPrompt = false;
}

void TF1Form::SetRegName(const QString& name)
{
    RegName = name;
    Initialise();
}

QString TF1Form::RName() const
{
    const QString own = PrfStd().CutAtUnderscore(RegName.isEmpty() ? objectName() : RegName);
    const QString owner = parentWidget() ? parentWidget()->objectName() : QString();
    return PrfStd().CutAtUnderscore(own + u'/' + owner);
}

void TF1Form::showEvent(QShowEvent* event)
{
    if (view_->Book() != book_.get())
        view_->SetBook(book_.get());
    book_->SetViewScale(ZoomPercent);
    zoom_->setCurrentText(QString::number(ZoomPercent) + u'%');
    UpdateCaption();
    if (!PlacementLoaded && !std::exchange(fitted_, true))
        FitToColumns();
    QMainWindow::showEvent(event);
}

// Without a placement of its own the window opens as wide as the sheet's
// columns, within the screen, centred again.
void TF1Form::FitToColumns()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int around = width() - view_->width() + 2 * view_->frameWidth()
                       + view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect area = screen->availableGeometry();
    const int wanted = std::min(view_->ColumnsWidth(book_->LastCol()) + around, area.width());
    if (wanted <= width())
        return;
    resize(wanted, height());
    move(area.left() + (area.width() - width()) / 2, y());
}

void TF1Form::UpdateCaption() { setWindowTitle(CaptionWithSuffix(windowTitle(), FileName)); }

void TF1Form::closeEvent(QCloseEvent* event)
{
    TF1FormPlacement placement;
    const Qt::WindowStates states = windowState();
    placement.WindowState = states.testFlag(Qt::WindowMinimized) ? 1 : states.testFlag(Qt::WindowMaximized) ? 2 : 0;
    setWindowState(Qt::WindowNoState);
    placement.Bounds = geometry();
    placement.Zoom = book_->ViewScale();
    book_->SetSheet(1);
    for (int c = 1; c <= 255; ++c)
        placement.ColumnWidths[size_t(c - 1)] = book_->ColWidth(c);
    placement.Write(RName());
    setAttribute(Qt::WA_DeleteOnClose, FreeOnClose);
    event->accept();
}

void TF1Form::ApplyZoomText(const QString& text)
{
    QString number = text.trimmed();
    if (!number.endsWith(u'%'))
        zoom_->setCurrentText(number + u'%');
    else
        number.chop(1);
    bool ok = false;
    const int percent = number.trimmed().toInt(&ok);
    if (!ok) {
        PrfStd().Alert(QStringLiteral("rsZoomNotNumber=A nagyítás nem egész szám"), text, true);
        return;
    }
    book_->SetViewScale(percent);
    ZoomPercent = book_->ViewScale();
    if (view_->isVisible())
        view_->setFocus();
}

void TF1Form::WriteFile()
{
    TWaitCursor wait;
    // A report sheet's page has one table per band.
    if (FileType == SheetFileHtml)
        WriteSheetHtml(*book_, FileName);
    else
        book_->Write(FileName, FileType);
}

void TF1Form::SBtnSaveClick()
{
    if (FileName.isEmpty()) {
        SaveAs();
        return;
    }
    if (!OverwriteWithoutPrompt && QFileInfo::exists(FileName)) {
        const QString text = Tr(QStringLiteral("rsExistOverwrite=Már létezik! Felülírható?")) + QStringLiteral(" (")
                             + FileName + u')';
        if (PrfStd().MessageBox(text, mtConfirmation, mbYes | mbNo, 0) != mrYes)
            return;
    }
    try {
        WriteFile();
    } catch (const std::exception&) {
        PrfStd().Alert(QStringLiteral("rsSaveError=Adat rögzítési hiba"), FileName, true);
    }
}

void TF1Form::SaveAs()
{
    QString path = FileName;
    int type = FileType;
    if (!AskSaveFile(Tr(QStringLiteral("rsSave=Mentés")), path, type))
        return;
    FileName = path.left(kMaxFileName);
    FileType = type;
    try {
        WriteFile();
    } catch (const std::exception&) {
        return; // Save as reports nothing, as the dialog's own writes did
    }
    UpdateCaption();
}

void TF1Form::Print() { PrintF1Book(*book_, this); }

void TF1Form::PrintPreview() { TSheetPrinter(*book_).PrintPreview(this); }

void TF1Form::CopySelection() { QGuiApplication::clipboard()->setText(book_->ClipValues()); }

void TF1Form::PasteClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        book_->SetClipValues(text);
}

void TF1Form::Find() { view_->FindDlg(); }

void TF1Form::Sort()
{
    const int first = book_->Tag() > 0 ? int(book_->Tag()) : 1;
    const int lastRow = book_->LastRow();
    const int lastCol = book_->LastCol();
    if (lastRow >= first && lastCol >= book_->Col())
        book_->Sort(first, 1, lastRow, lastCol, true, {book_->Col()});
    if (view_->isVisible())
        view_->setFocus();
}

void TF1Form::Freeze()
{
    book_->SetFixedCols(book_->Col() - 1);
    book_->SetFixedRows(book_->Row() - 1);
    freezeAction_->setEnabled(!freezeAction_->isEnabled());
    unfreezeAction_->setEnabled(!unfreezeAction_->isEnabled());
}

void TF1Form::Unfreeze()
{
    book_->SetFixedCols(0);
    book_->SetFixedRows(0);
    freezeAction_->setEnabled(!freezeAction_->isEnabled());
    unfreezeAction_->setEnabled(!unfreezeAction_->isEnabled());
}

void TF1Form::Customise()
{
    if (CustomiseHookRef())
        CustomiseHookRef()(*this);
}
