/*
 * Reads a price list into book_, adds the flag column, and hands the flagged rows to the import.
 * LoadFile has to come before BtnFeldolg1Click, because it fills the code and price choices from
 * row 1 of the sheet. flagLines_ links the two: its first text heads the flag column, and its
 * second marks the rows and is passed to FlaggedRows. The partner is typed or taken from the pick
 * list, whose answer arrives in changeEvent.
 */
#include "app/masterdata/pricesheets/TArInForm.h"

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/masterdata/pricesheets/rules/PriceImport.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/grids/PickListProtocol.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kFlagLines = 19;

QComboBox* MakeChoice(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(150);
    return box;
}

} // namespace

TArInForm::TArInForm(QWidget* owner)
    : QDialog(owner), book_(std::make_unique<TF1Book6>()), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("ArInForm"));
    setWindowTitle(QStringLiteral("Árak beolvasása táblázatból"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    ArTable = new TSheetView(this);
    ArTable->setObjectName(QStringLiteral("ArTable"));
    ArTable->SetBook(book_.get());
    layout->addWidget(ArTable, 1);
    auto* fields = new QGridLayout;
    Target = MakeChoice(this, "Target");
    // The index is cast to priceimport::TTarget, so these entries must stay in the order of its
    // values.
    Target->addItems({QStringLiteral("Bázis ár"), QStringLiteral("Ar1"), QStringLiteral("Ar2"), QStringLiteral("Ar3"),
                      QStringLiteral("Vevôk"), QStringLiteral("Szállítók")});
    KodItem = MakeChoice(this, "KodItem");
    ArItem = MakeChoice(this, "ArItem");
    const std::pair<const char*, QComboBox*> choices[] = {{"Cél:", Target}, {"Kód:", KodItem}, {"Ár:", ArItem}};
    int col = 0;
    // Each pair takes two grid columns, label then box, so the three pairs fill columns 0 to 5.
    for (const auto& [caption, box] : choices) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        fields->addWidget(label, 0, col++);
        fields->addWidget(box, 0, col++);
    }
    Partner = MakeMasterDataField(this, QStringLiteral("Partner"), QStringLiteral("Partner:"), 6, 60, 60);
    Partner->setMinimumWidth(130);
    fields->addWidget(Partner, 1, 0, 1, 2);
    layout->addLayout(fields);
    ProcessBar1 = new QProgressBar(this);
    ProcessBar1->setObjectName(QStringLiteral("ProcessBar1"));
    layout->addWidget(ProcessBar1);
    auto* buttons = new QHBoxLayout;
    BtnLoad = new TXButton(this);
    BtnLoad->setObjectName(QStringLiteral("BtnLoad"));
    BtnLoad->setText(QStringLiteral("Betöltés"));
    BtnLista1 = new TBtnLista(this);
    BtnLista1->setObjectName(QStringLiteral("BtnLista1"));
    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    buttons->addWidget(BtnLoad);
    buttons->addStretch(1);
    for (TXButton* button : {BtnLista1, BtnFeldolg1, BtnPardon1}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The list button starts disabled and follows the focus: it is tied to entering "Partner:"
    // here and switched off again in eventFilter.
    BtnLista1->setEnabled(false);
    EnableOnEnter(BtnLista1, true, {Partner});
    // The partner list is for "Partner:" only.
    for (QComboBox* box : {Target, KodItem, ArItem})
        box->installEventFilter(this);
    Partner->OnExit = [this](TCustomSuperIO*) { return PartnerExit(); };
    connect(BtnLoad, &QAbstractButton::clicked, this, &TArInForm::BtnLoadClick);
    connect(BtnFeldolg1, &QAbstractButton::clicked, this, &TArInForm::BtnFeldolg1Click);
    connect(BtnPardon1, &QAbstractButton::clicked, this, &QDialog::close);
    // The list is built at the first click and used again. Its choice is read from chosenPartner_
    // in changeEvent, after this handler has ended.
    connect(BtnLista1, &QAbstractButton::clicked, this, [this] {
        if (!partnerList_) {
            partnerList_ = new TUgyfLis(this);
            partnerList_->lista->AssignTopFile(man_->Ugyfel());
        }
        partnerList_->lista->Execute(&chosenPartner_);
    });
    // A missing flag file is told by the reader; both flag texts stay empty.
    PrfStd().ReadTextLines(QStringLiteral("arin"), flagLines_, kFlagLines);
    // LoadFile and BtnFeldolg1Click use entries 0 and 1 without a check, so both must exist.
    while (flagLines_.size() < 2)
        flagLines_ << QString();
    resize(900, 600);
}

TArInForm::~TArInForm() = default;

bool TArInForm::LoadFile(const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on every way out, the early return included.
    struct TRestore {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    try {
        book_->Read(path);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message(), path);
        return false;
    }
    // Taken once, before the heading is written, because that widens the sheet: with five columns
    // in use it is 6, and LastCol() + 1 asked again afterwards would give 7.
    const int flagCol = book_->LastCol() + 1;
    book_->SetText(1, flagCol, flagLines_[0]);
    KodItem->clear();
    ArItem->clear();
    // Entry 0 stands for column 1, which is why BtnFeldolg1Click adds 1 to the index. The flag
    // column is among the choices too.
    for (int col = 1; col <= flagCol; ++col) {
        KodItem->addItem(book_->Text(1, col));
        ArItem->addItem(book_->Text(1, col));
    }
    // Row 1 holds the headings, so the flags begin at row 2, and every row starts out flagged.
    for (int row = 2; row <= book_->LastRow(); ++row)
        book_->SetText(row, flagCol, flagLines_[1]);
    ArTable->SetBook(book_.get());
    return true;
}

void TArInForm::BtnLoadClick()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), PrgIni().DataDir,
        QStringLiteral("All Workbook Files (*.vts *.xls *.xlsx *.txt *.html);;Excel (*.xls *.xlsx);;"
                       "Tabbed Text (*.txt);;HTML (*.html)"));
    if (!path.isEmpty())
        LoadFile(path);
}

void TArInForm::BtnFeldolg1Click()
{
    // A heading used twice is the first column of it.
    const int codeCol = KodItem->findText(KodItem->currentText()) + 1;
    const int priceCol = ArItem->findText(ArItem->currentText()) + 1;
    if (codeCol < 1 || priceCol < 1 || Target->currentIndex() < 0)
        return;
    const QList<priceimport::TImportRow> rows = priceimport::FlaggedRows(*book_, codeCol, priceCol, flagLines_[1]);
    ProcessBar1->setMaximum(book_->LastRow());
    const priceimport::TImportFiles files{man_->Ctorzs(), man_->Specar(), man_->Vevokx(), man_->Szalit()};
    // A failed import is shown as a message and does not leave the handler, so the bar is reset
    // either way.
    try {
        priceimport::ImportPrices(files, priceimport::TTarget(Target->currentIndex()), ToCp1250(Partner->Text()), rows);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    ProcessBar1->reset();
}

// Returns true on every path, so the focus is never held in the field; an unknown code is reported
// and cleared instead.
bool TArInForm::PartnerExit()
{
    const QString code = Partner->Text().trimmed();
    // An empty partner is accepted, and moving to the cancel button brings no message about a
    // half-typed code.
    if (code.isEmpty() || BtnPardon1->hasFocus())
        return true;
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key takes exactly six bytes in code page 1250: "AB" becomes AB and four spaces, and a
    // longer code is cut.
    const QByteArray bytes = ToCp1250(code).left(6).leftJustified(6, ' ');
    std::memcpy(key, bytes.constData(), 6);
    if (QuietOp(*man_->Ugyfel(), engine::op::kGetEqual, &partner, sizeof partner, 0, key))
        return true;
    PrfStd().Alert(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"), code);
    Partner->SetText(QString());
    // The picked record is emptied along with the field, so it does not keep a partner the field
    // no longer shows.
    chosenPartner_ = schema::UGYFEL_Record{};
    return true;
}

bool TArInForm::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the three choice boxes only, so focus moving to other widgets
    // does not pass through here. The event itself goes on to the base class.
    if (event->type() == QEvent::FocusIn)
        BtnLista1->setEnabled(false);
    return QDialog::eventFilter(watched, event);
}

void TArInForm::changeEvent(QEvent* event)
{
    // Handles the return from the pick list: this window is active again and the list's ExitCode
    // reports a choice to take.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && partnerList_
        && TakePickListChoice(partnerList_->lista->ExitCode)) {
        Partner->SetText(FromCp1250(QByteArrayView(chosenPartner_.kod, 6)).trimmed());
        // Activating the field waits until the current event has been handled. With Partner as the
        // context, the call is dropped if the field is destroyed first.
        QTimer::singleShot(0, Partner, [field = Partner] { field->Activate(); });
    }
    QDialog::changeEvent(event);
}

QWidget* CreateArInForm(QWidget* owner)
{
    // Without an owner the form has no parent; WA_DeleteOnClose frees it on closing in either
    // case.
    return new TArInForm(owner ? owner->window() : nullptr);
}
