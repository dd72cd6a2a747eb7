/*
 * Gives the stock-taking windows a shared frame: one workbook object, a sheet view that shows it,
 * and reading and writing through the file dialogs. A derived window calls AddWorkbook and
 * AddPardon from its own set-up, and the book then stays the single copy that view, read and write
 * all work on. The last path read or written is remembered and becomes the starting point of the
 * next save.
 */
#include "app/stocktaking/TWorkbookWindow.h"

#include "app/stocktaking/LastYearStockTakings.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace stocktaking {

TWorkbookWindow::TWorkbookWindow(QWidget* owner, const char* name, const QString& title)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), book_(std::make_unique<TF1Book6>()),
      layout_(new QVBoxLayout(this))
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    layout_->addWidget(new TBorvikaHeader(this));
}

// The view is a child widget, which the QDialog base deletes only after book_ is gone, so it must
// let go of the book here. This relies on AddWorkbook having run, as LBook is null until then.
TWorkbookWindow::~TWorkbookWindow()
{
    LBook->SetBook(nullptr);
}

void TWorkbookWindow::AddWorkbook()
{
    LBook = new TSheetView(this);
    LBook->setObjectName(QStringLiteral("LBook"));
    LBook->SetBook(book_.get());
    layout_->addWidget(LBook, 1);
    BtnFeldolg = NewButton(this, "BtnFeldolg", QStringLiteral("Beolvasás"));
    connect(BtnFeldolg, &QPushButton::clicked, this, &TWorkbookWindow::BtnFeldolgClick);
}

void TWorkbookWindow::AddPardon()
{
    BtnPardon1 = NewButton(this, "BtnPardon1", QStringLiteral("&Pardon"));
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
}

bool TWorkbookWindow::ReadWorkbook(const QString& path)
{
    try {
        book_->Read(path);
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
        return false;
    }
    // The path is taken over before WorkbookRead has its say, so a workbook that the hook refuses
    // still sets the file offered by the next save.
    path_ = path;
    LBook->viewport()->update();
    return WorkbookRead();
}

bool TWorkbookWindow::WriteWorkbook(const QString& path, int fileType)
{
    try {
        book_->Write(path, fileType);
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
        return false;
    }
    path_ = path;
    return true;
}

void TWorkbookWindow::BtnFeldolgClick()
{
    if (const QString path = ChooseWorkbook(this); !path.isEmpty())
        ReadWorkbook(path);
}

void TWorkbookWindow::SaveWorkbookAs()
{
    QString path = path_;
    int fileType = SheetFileNative;
    if (TSheetView::SaveFileDlg(this, QStringLiteral("Kiírás"), path, fileType))
        WriteWorkbook(path, fileType);
}

TXButton* NewButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new TXButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

QGroupBox* NewPriceFieldBox(QWidget* parent, QComboBox*& field, bool withOnlineCost)
{
    auto* box = new QGroupBox(QStringLiteral("Ármezô kiválasztás"), parent);
    auto* boxLayout = new QVBoxLayout(box);
    field = new QComboBox(box);
    field->setObjectName(QStringLiteral("Keszletar"));
    field->addItems({QStringLiteral("Készlet ár"), QStringLiteral("Nettó beszerzési ár"),
                     QStringLiteral("Utolsó beszerzési ár"), QStringLiteral("Elábé szerinti ár"),
                     QStringLiteral("Nyilvántartási ár"), QStringLiteral("Egyedi ár 1"),
                     QStringLiteral("Egyedi ár 2"), QStringLiteral("Egyedi ár 3")});
    if (withOnlineCost)
        field->addItem(QStringLiteral("OnLine költség ár"));
    // A combo box selects its first entry once items are added; -1 takes that back, so callers can
    // tell that no price was chosen. Indexes 0 to 7 are the fixed prices, and 8 exists only with
    // withOnlineCost.
    field->setCurrentIndex(-1);
    boxLayout->addWidget(field);
    return box;
}

} // namespace stocktaking
