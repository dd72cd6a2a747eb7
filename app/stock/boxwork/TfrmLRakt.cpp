/*
 * Runs the window from which a date and a warehouse code lead to the re-arrangement, the box check
 * and the box history. Typing a code and picking one from the list both end in ShowWarehouse,
 * which resolves it to a name and puts it among the recent codes; the constructor reads those
 * codes from the user settings and the destructor writes them back. The name is display only,
 * since btnProcessClick tests the code again before it opens anything. Action methods let refusals
 * out as EBorvikaException, and the wrapper made in the constructor turns them into alerts.
 */
#include "app/stock/boxwork/TfrmLRakt.h"

#include "app/stock/boxwork/TfrmArrangeLok.h"
#include "app/stock/boxwork/TfrmLokHist.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/boxwork/rules/BoxCheck.h"
#include "app/stock/boxwork/rules/BoxCheckSheets.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TfrmList.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/UserRegIni.h"
#include "base/settings/Tkesz.h"
#include "base/sheetform/TF1Form.h"

#include <QMenuBar>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stock {

namespace {

// Settings key of the recent codes. The constructor and the destructor must agree on it and on the
// newline between codes, or the list is lost at the next start.
const QString kRecentCodes = QStringLiteral("Lokacios");

TSuperIO* Field(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& caption, int length)
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QString::fromLatin1(name));
    io->SetEditEnabled(true);
    io->SetCaptionEnabled(true);
    io->SetCaption(caption);
    io->SetCaptionWidth(110);
    io->SetEditWidth(80);
    io->SetMaxLength(length);
    io->setFixedHeight(22);
    layout->addWidget(io);
    return io;
}

} // namespace

TfrmLRakt::TfrmLRakt(QWidget* owner) : QMainWindow(owner), data_(std::make_unique<TLokDM>())
{
    setObjectName(QStringLiteral("frmLRakt"));
    setWindowTitle(QStringLiteral("Lokációs raktárak"));
    // Closing deletes the window, which also runs the destructor that saves the recent codes. It
    // must therefore be created with new, and no pointer to it may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    ioDate = Field(central, layout, "ioDate", QStringLiteral("Dátum:"), 10);
    ioDate->SetValueType(u'y');
    ioDate->SetDate(TPrfStd::Today);
    ioLokRaktar = Field(central, layout, "ioLokRaktar", QStringLiteral("L&okációs raktár:"), 6);
    ioLokRaktar->SetPostScriptEnabled(true);
    ioLokRaktar->SetPostScriptWidth(220);
    ioLokRaktar->SetDropDownEnabled(true);
    // SkipEmptyParts gives an empty list when nothing is stored yet; a plain split of an empty
    // string would give one blank item.
    ioLokRaktar->SetItems(UserRegIni().ReadString(kRecentCodes, QString()).split(u'\n', Qt::SkipEmptyParts));
    // The handler returns true even for an unknown code, which shows only as text beside the field
    // and is refused later by btnProcessClick.
    ioLokRaktar->OnExit = [this](TCustomSuperIO*) {
        ShowWarehouse(ioLokRaktar->Text());
        return true;
    };
    btnList = new TBtnLista(central);
    btnProcess = new TBtnFeldolg(central);
    btnCancel = new TBtnPardon(central);
    NameObjects({{btnList, "btnList"}, {btnProcess, "btnProcess"}, {btnCancel, "btnCancel"}});
    layout->addLayout(CentredButtonRow({btnList, btnProcess, btnCancel}));
    setCentralWidget(central);

    // Wraps an action as a slot that alerts on EBorvikaException, because an exception must not
    // escape into Qt's event loop. The action is captured by value, as the slot outlives this
    // constructor.
    auto alerting = [](auto work) {
        return [work] {
            try {
                work();
            } catch (const EBorvikaException& error) {
                PrfStd().Alert(error.Message());
            }
        };
    };
    QMenu* functions = menuBar()->addMenu(QStringLiteral("F&unkciók"));
    functions->addAction(QStringLiteral("&Lista..."), this, alerting([this] { btnListClick(); }));
    functions->addAction(QStringLiteral("&Feldolgozás..."), this, alerting([this] { btnProcessClick(); }));
    functions->addAction(QStringLiteral("Ellenőrző lista..."), this, alerting([this] { mCheckListClick(); }))
        ->setObjectName(QStringLiteral("mCheckList"));
    // Needs no wrapper for refusals, because the history dialog catches and alerts them itself.
    functions->addAction(QStringLiteral("Lokáció-történet..."), this, [this] { mLokHistoryClick(); })
        ->setObjectName(QStringLiteral("mLokHistory"));
    functions->addSeparator();
    functions->addAction(QStringLiteral("&Kilép"), this, &QWidget::close);
    connect(btnList, &QPushButton::clicked, this, alerting([this] { btnListClick(); }));
    connect(btnProcess, &QPushButton::clicked, this, alerting([this] { btnProcessClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    // F6 and F10 go through click(), so they do nothing while their button is disabled.
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, btnList, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, btnProcess, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // The pick list is filled once here and reused by btnListClick, so a location warehouse added
    // later appears only in a newly opened window.
    list_ = new TfrmList(this);
    list_->SetPrompt(Tr(QStringLiteral("rsLokaciosRaktar=Lokációs raktárak")));
    list_->List->setHeaderLabels({Tr(QStringLiteral("rsKod=Kód")), Tr(QStringLiteral("rsName=Név"))});
    list_->List->setColumnWidth(0, 120);
    list_->List->setColumnWidth(1, 150);
    for (const TWarehouseEntry& warehouse : data_->Location().GetLocationWarehouses()) {
        auto* item = new QTreeWidgetItem(list_->List, {QString::fromLatin1(warehouse.code).trimmed(), warehouse.text});
        item->setData(0, Qt::UserRole, warehouse.code);
    }
}

// The field can still be read here, because Qt deletes child widgets only afterwards, in the base
// class destructor.
TfrmLRakt::~TfrmLRakt() { UserRegIni().WriteString(kRecentCodes, ioLokRaktar->Items().join(u'\n')); }

void TfrmLRakt::ShowWarehouse(const QString& code)
{
    // A blank code clears the name and leaves the recent codes alone.
    if (code.trimmed().isEmpty()) {
        ioLokRaktar->SetPostScript(QString());
        return;
    }
    ioLokRaktar->SetText(code.trimmed());
    try {
        schema::UGYFEL_Record partner{};
        // Fills partner by reference. When it raises, the three steps after it are skipped, so
        // only a resolved code joins the recent ones.
        data_->Location().FindPartner(Padded(code.toLatin1(), 6), partner);
        ioLokRaktar->SetPostScript(Trimmed(partner.nev, 40));
        QStringList codes = ioLokRaktar->Items();
        AddRecentCode(codes, code);
        ioLokRaktar->SetItems(codes);
    } catch (const EBorvikaException&) {
        ioLokRaktar->SetPostScript(Tr(QStringLiteral("rsUnknownRaktarKod=(Ismeretlen raktár-kód)")));
    }
}

void TfrmLRakt::btnListClick()
{
    if (list_->exec() == QDialog::Accepted)
        ShowWarehouse(list_->GetSelectedText());
}

TfrmArrangeLok* TfrmLRakt::btnProcessClick()
{
    const QString code = ioLokRaktar->Text();
    // A blank code is not looked up; location stays false and ArrangementRefusal decides on the
    // wording.
    const bool location =
        !code.trimmed().isEmpty() && data_->Location().IsLocationWarehouseCode(Padded(code.toLatin1(), 6));
    const QString refusal = ArrangementRefusal(code, QString::fromLatin1(Kesz().virtrakt), location);
    if (!refusal.isEmpty())
        throw EBorvikaException(refusal);
    // The arrangement window works on this window's TLokDM, which is passed by reference and stays
    // owned here.
    return OpenArrangement(*data_, Kesz().virtrakt, code.toLatin1(), ioDate->GetDate(), this);
}

TfrmLokHist* TfrmLRakt::mLokHistoryClick()
{
    // The dialog deletes itself on closing, so the returned pointer holds only while it is open.
    auto* history = new TfrmLokHist(data_->Man(), this);
    history->show();
    return history;
}

void TfrmLRakt::mCheckListClick()
{
    auto* viewer = new TF1Form(this);
    // Neither the date nor the warehouse typed in the window goes into the check. The viewer is
    // shown last, so a check that raises puts no empty sheet on the screen.
    const TBoxCheckResult result = RunBoxCheck(data_->Location(), Sysr().kpmenytiz);
    WriteBoxCheckSheets(viewer->F1Book(), result, Sysr().kpmenytiz, false, {windowTitle(), objectName()});
    viewer->show();
}

} // namespace stock
