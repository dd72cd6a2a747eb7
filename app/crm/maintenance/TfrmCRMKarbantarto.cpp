#include "app/crm/maintenance/TfrmCRMKarbantarto.h"

#include "app/crm/TCRMMenedzser.h"
#include "app/crm/maintenance/TCRMKarbantarto.h"
#include "app/frames/functions/Openers.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/WindowOps.h"
#include "base/ll/TllIconView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace crm {

namespace {

constexpr int kCaptionWidth = 110;
constexpr int kTextLength = 255;

TSuperIO* Input(QWidget* parent, const char* name, const QString& caption, int length, int editWidth)
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QLatin1String(name));
    io->SetEditEnabled(true);
    io->SetCaptionEnabled(true);
    io->SetCaption(caption);
    io->SetCaptionWidth(kCaptionWidth);
    io->SetEditWidth(editWidth);
    io->SetMaxLength(length);
    io->setFixedHeight(22);
    return io;
}

TSuperIO* DropDown(QWidget* parent, const char* name, const QString& caption)
{
    TSuperIO* io = Input(parent, name, caption, kTextLength, 200);
    io->SetDropDownEnabled(true);
    return io;
}

} // namespace

TfrmCRMKarbantarto::TfrmCRMKarbantarto(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCRMKarbantarto"));
    setWindowTitle(QStringLiteral("CRM karbantartó"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(500, 430);

    BuildMenu();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    Header = new TBorvikaHeader(this);
    Header->setObjectName(QStringLiteral("Header"));
    Header->SetBorder(true);
    layout->addWidget(Header);

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    tsTipusok = BuildTipusPage();
    tsMezok = BuildMezoPage();
    PC->addTab(tsTipusok, QStringLiteral("Típusok"));
    PC->addTab(tsMezok, QStringLiteral("Mezők"));
    layout->addWidget(PC, 1);

    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    NameObjects({{btnRendben, "btnRendben"}, {btnPardon, "btnPardon"}});
    layout->addLayout(CentredButtonRow({btnRendben, btnPardon}));

    resize(600, 540);
    CenterOnScreen(this);
    LoadFormPlacement(this);
}

TfrmCRMKarbantarto::~TfrmCRMKarbantarto() { SaveFormPlacement(this); }

void TfrmCRMKarbantarto::BuildMenu()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* funkciok = MainMenu->addMenu(QStringLiteral("Funkciók"));
    funkciok->setObjectName(QStringLiteral("mnuFunkciok"));
    const auto action = [this](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    alIkonok = action("alIkonok", QStringLiteral("Ikonok..."));
    alTipusIkonKivalaszt = action("alTipusIkonKivalaszt", QStringLiteral("Ikon kiválasztása"));
    alTipusIkonTorol = action("alTipusIkonTorol", QStringLiteral("Nincs ikon"));
    alPardon = action("alPardon", QStringLiteral("&Kilépés"));
    // The main menu names the icon actions as what they do to the type.
    mnuIkonHozzarendeles = action("mnuIkonHozzarendeles", QStringLiteral("Ikon hozzárendelése"));
    mnuIkonHozzarendelesTorles = action("mnuIkonHozzarendelesTorles", QStringLiteral("Ikon hozzárendelés törlése"));
    connect(mnuIkonHozzarendeles, &QAction::triggered, alTipusIkonKivalaszt, &QAction::trigger);
    connect(mnuIkonHozzarendelesTorles, &QAction::triggered, alTipusIkonTorol, &QAction::trigger);
    funkciok->addAction(alIkonok);
    funkciok->addAction(mnuIkonHozzarendeles);
    funkciok->addAction(mnuIkonHozzarendelesTorles);
    funkciok->addSeparator();
    funkciok->addAction(alPardon);
}

QWidget* TfrmCRMKarbantarto::BuildTipusPage()
{
    auto* page = new QWidget(PC);
    page->setObjectName(QStringLiteral("tsTipusok"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    lbTipusok = new QListWidget(page);
    lbTipusok->setObjectName(QStringLiteral("lbTipusok"));
    lbTipusok->setAccessibleName(QStringLiteral("Típusok"));
    lbTipusok->setSortingEnabled(true);
    top->addWidget(lbTipusok, 1);

    gbTipus = new QGroupBox(QStringLiteral("Típus paraméterek"), page);
    gbTipus->setObjectName(QStringLiteral("gbTipus"));
    auto* fields = new QVBoxLayout(gbTipus);
    fields->setSpacing(2);
    auto* fajtaRow = new QHBoxLayout;
    auto* fajtaLabel = new QLabel(QStringLiteral("Típu&s:"), gbTipus);
    fajtaLabel->setFixedWidth(kCaptionWidth);
    cbTipusFajta = new QComboBox(gbTipus);
    cbTipusFajta->setObjectName(QStringLiteral("cbTipusFajta"));
    cbTipusFajta->addItems({QStringLiteral("csoport"), QStringLiteral("szöveg mező"), QStringLiteral("szám mező"),
                            QStringLiteral("dátum mező")});
    fajtaLabel->setBuddy(cbTipusFajta);
    fajtaRow->addWidget(fajtaLabel);
    fajtaRow->addWidget(cbTipusFajta, 1);
    fields->addLayout(fajtaRow);
    ioTipusNev = Input(gbTipus, "ioTipusNev", QStringLiteral("M&egnevezés:"), kTextLength, 200);
    ioTipusHossz = Input(gbTipus, "ioTipusHossz", QStringLiteral("Max. &hossz:"), 9, 70);
    ioTipusHossz->SetValueType(u'i');
    ioTipusHossz->SetUpDownEnabled(true);
    ioTipusMin = Input(gbTipus, "ioTipusMin", QStringLiteral("Mi&nimum érték:"), 11, 90);
    ioTipusMax = Input(gbTipus, "ioTipusMax", QStringLiteral("Ma&ximum érték:"), 11, 90);
    ioTipusDec = Input(gbTipus, "ioTipusDec", QStringLiteral("&Decimálisok:"), 11, 90);
    ioTipusVegrehajt = Input(gbTipus, "ioTipusVegrehajt", QStringLiteral("&Végrehajt:"), kTextLength, 200);
    for (TSuperIO* io : {ioTipusNev, ioTipusHossz, ioTipusMin, ioTipusMax, ioTipusDec, ioTipusVegrehajt})
        fields->addWidget(io);

    auto* iconRow = new QHBoxLayout;
    auto* iconLabel = new QLabel(QStringLiteral("&Ikon:"), gbTipus);
    iconLabel->setFixedWidth(kCaptionWidth);
    edtTipusIkonok = new TllIconView(gbTipus);
    edtTipusIkonok->setObjectName(QStringLiteral("edtTipusIkonok"));
    edtTipusIkonok->SetShowSize(false);
    edtTipusIkonok->setFixedSize(110, 84);
    edtTipusIkonok->setContextMenuPolicy(Qt::CustomContextMenu);
    iconLabel->setBuddy(edtTipusIkonok);
    pmIkon = new QMenu(this);
    pmIkon->setObjectName(QStringLiteral("pmIkon"));
    pmIkon->addAction(alTipusIkonKivalaszt);
    pmIkon->addAction(alTipusIkonTorol);
    imgTipusIkon = new QLabel(gbTipus);
    imgTipusIkon->setObjectName(QStringLiteral("imgTipusIkon"));
    imgTipusIkon->setFixedSize(32, 32);
    imgTipusIkon->setFrameShape(QFrame::Box);
    iconRow->addWidget(iconLabel, 0, Qt::AlignTop);
    iconRow->addWidget(edtTipusIkonok);
    iconRow->addWidget(imgTipusIkon, 0, Qt::AlignTop);
    iconRow->addStretch();
    fields->addLayout(iconRow);
    fields->addStretch();
    top->addWidget(gbTipus, 2);
    layout->addLayout(top, 1);

    btnTipusUj = new TBtnUj(page);
    btnTipusModosit = new TBtnModos(page);
    btnTipusTorol = new TBtnTorol(page);
    NameObjects({{btnTipusUj, "btnTipusUj"}, {btnTipusModosit, "btnTipusModosit"}, {btnTipusTorol, "btnTipusTorol"}});
    layout->addLayout(CentredButtonRow({btnTipusUj, btnTipusModosit, btnTipusTorol}));
    return page;
}

QWidget* TfrmCRMKarbantarto::BuildMezoPage()
{
    auto* page = new QWidget(PC);
    page->setObjectName(QStringLiteral("tsMezok"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    tvMezok = new QTreeWidget(page);
    tvMezok->setObjectName(QStringLiteral("tvMezok"));
    tvMezok->setAccessibleName(QStringLiteral("Mezők"));
    tvMezok->setHeaderHidden(true);
    tvMezok->setIconSize(QSize(16, 16));
    tvMezok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvMezok->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvMezok->setSelectionMode(QAbstractItemView::SingleSelection);
    top->addWidget(tvMezok, 1);

    gbMezo = new QGroupBox(QStringLiteral("Mező paraméterek"), page);
    gbMezo->setObjectName(QStringLiteral("gbMezo"));
    auto* fields = new QVBoxLayout(gbMezo);
    fields->setSpacing(2);
    ioMezoTipus = DropDown(gbMezo, "ioMezoTipus", QStringLiteral("Típu&s:"));
    ioMezoTulaj = DropDown(gbMezo, "ioMezoTulaj", QStringLiteral("Tulajdonos:"));
    ioMezoNev = Input(gbMezo, "ioMezoNev", QStringLiteral("M&egnevezés:"), kTextLength, 200);
    ioMezoFejlec = Input(gbMezo, "ioMezoFejlec", QStringLiteral("&Fejléc:"), kTextLength, 200);
    for (TSuperIO* io : {ioMezoTipus, ioMezoTulaj, ioMezoNev, ioMezoFejlec})
        fields->addWidget(io);
    cbDuplikalhato = new QCheckBox(QStringLiteral("&Duplikálható:"), gbMezo);
    cbDuplikalhato->setObjectName(QStringLiteral("cbDuplikalhato"));
    cbDuplikalhato->setLayoutDirection(Qt::RightToLeft);
    fields->addWidget(cbDuplikalhato, 0, Qt::AlignLeft);
    fields->addStretch();
    top->addWidget(gbMezo, 2);
    layout->addLayout(top, 1);

    btnMezoUj = new TBtnUj(page);
    btnMezoModosit = new TBtnModos(page);
    btnMezoTorol = new TBtnTorol(page);
    NameObjects({{btnMezoUj, "btnMezoUj"}, {btnMezoModosit, "btnMezoModosit"}, {btnMezoTorol, "btnMezoTorol"}});
    layout->addLayout(CentredButtonRow({btnMezoUj, btnMezoModosit, btnMezoTorol}));
    return page;
}

void TfrmCRMKarbantarto::SetManager(TCRMMenedzser* manager)
{
    karbantarto_ = std::make_unique<TCRMKarbantarto>(*this, *manager);
    Connect();
    karbantarto_->RefreshIconView();
    karbantarto_->SetState(ksTipusok);
}

void TfrmCRMKarbantarto::Connect()
{
    TCRMKarbantarto* k = karbantarto_.get();
    connect(btnTipusUj, &QPushButton::clicked, this, [k] { k->TipusUj(); });
    connect(btnTipusModosit, &QPushButton::clicked, this, [k] { k->TipusModosit(); });
    connect(btnTipusTorol, &QPushButton::clicked, this, [k] { k->TipusTorol(); });
    connect(btnMezoUj, &QPushButton::clicked, this, [k] { k->MezoUj(); });
    connect(btnMezoModosit, &QPushButton::clicked, this, [k] { k->MezoModosit(); });
    connect(btnMezoTorol, &QPushButton::clicked, this, [k] { k->MezoTorol(); });
    connect(btnRendben, &QPushButton::clicked, this, [k] { k->Rendben(); });
    connect(btnPardon, &QPushButton::clicked, this, &TfrmCRMKarbantarto::reject);
    connect(alPardon, &QAction::triggered, this, &TfrmCRMKarbantarto::reject);
    connect(alIkonok, &QAction::triggered, this, [k] { k->Ikonok(); });
    connect(alTipusIkonKivalaszt, &QAction::triggered, this, [k] { k->IkonKivalaszt(); });
    connect(alTipusIkonTorol, &QAction::triggered, this, [k] { k->IkonTorol(); });
    connect(lbTipusok, &QListWidget::currentItemChanged, this, [k] { k->TipusSelectionChanged(); });
    connect(tvMezok, &QTreeWidget::currentItemChanged, this, [k] { k->MezoSelectionChanged(); });
    connect(PC, &QTabWidget::currentChanged, this, [k](int index) { k->PageChanged(index); });
    connect(cbTipusFajta, &QComboBox::currentIndexChanged, this, [k] { k->UpdateEnabling(); });
    for (TSuperIO* io : {ioTipusNev, ioMezoNev, ioMezoTipus}) {
        connect(io, &TSuperIO::OnChange, this, [k] { k->UpdateEnabling(); });
        connect(io, &TSuperIO::OnSelected, this, [k] { k->UpdateEnabling(); });
    }
    edtTipusIkonok->OnChange = [k](TllCustomIconView*) { k->UpdateEnabling(); };
    connect(edtTipusIkonok, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmIkon->popup(edtTipusIkonok->mapToGlobal(at)); });
    edtTipusIkonok->viewport()->installEventFilter(this);
    imgTipusIkon->installEventFilter(this);
}

bool TfrmCRMKarbantarto::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click does what the popup's entry does, when that is open.
        if (watched == edtTipusIkonok->viewport())
            alTipusIkonKivalaszt->trigger();
        else if (watched == imgTipusIkon)
            alTipusIkonTorol->trigger();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCRMKarbantarto::reject()
{
    if (!karbantarto_ || !karbantarto_->Pardon())
        QDialog::reject();
}

QWidget* CreateCRMKarbantarto(QWidget* owner)
{
    auto* window = new TfrmCRMKarbantarto(owner ? owner->window() : nullptr);
    // The window works on the manager and leaves it to its maker, which releases it with the window.
    auto* manager = new TCRMMenedzser;
    QObject::connect(window, &QObject::destroyed, [manager] { delete manager; });
    window->SetManager(manager);
    return window;
}

void RegisterCRMMaintenanceFunctions()
{
    RegisterFunctionFactory(QStringLiteral("CRM02"), CreateCRMKarbantarto);
}

} // namespace crm
