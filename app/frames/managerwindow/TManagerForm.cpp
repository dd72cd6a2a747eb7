#include "app/frames/managerwindow/TManagerForm.h"

#include "app/frames/managerwindow/ManagerSettings.h"
#include "app/vouchers/procedures/DataBackup.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/containers/TXCheckGroup.h"
#include "base/containers/TXLabel.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/UserRegIni.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/tables/AltNames.h"
#include "base/tables/DisplayChoice.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

TManagerForm* theManager = nullptr;

const QString kSettingsName = QStringLiteral("ManagerForm");
constexpr int kPlanningKind = 14;
constexpr int kLevelAll = 99;

const QStringList& ModuleNames()
{
    static const QStringList names = {
        QStringLiteral("Deviza modul"),        QStringLiteral("Készlet modul"),
        QStringLiteral("Menedzser modul"),     QStringLiteral("Dokumentum kezelés"),
        QStringLiteral("Gyáriszám nyilvántartás"), QStringLiteral("Tárgyi eszköz modul"),
        QStringLiteral("Rendelés modul"),      QStringLiteral("Nyelvi modul"),
        QStringLiteral("Csoportos számlázás"), QStringLiteral("Termelés modul"),
        QStringLiteral("Projekt tervező"),     QStringLiteral("Esemény kezelő"),
        QStringLiteral("CRM")};
    return names;
}

// A code of the system parameters, held as Windows-1250 bytes.
QString CodeText(const QByteArray& bytes)
{
    return FromCp1250(bytes).trimmed();
}

// The window's title as the tree shows it: its header's title, else its
// caption, cut before the first "(".
QString NodeText(QWidget* form)
{
    QString text = form->windowTitle();
    if (auto* header = form->findChild<TBorvikaHeader*>())
        text = header->Title();
    const int bracket = text.indexOf(u'(');
    return (bracket >= 0 ? text.left(bracket) : text).trimmed();
}

bool IsFormWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

} // namespace

QStringList CurrencyChoices(const TSysr& system)
{
    QString home = system.homedev.trimmed();
    if (home.isEmpty())
        home = QLocale().currencySymbol(QLocale::CurrencyIsoCode);
    QStringList choices{home};
    for (const QByteArray& code : system.altdev)
        if (!CodeText(code).isEmpty())
            choices << CodeText(code);
    return choices;
}

QStringList LanguageChoices(const TSysr& system)
{
    QStringList choices{system.nyelv};
    for (const QByteArray& code : system.altlan)
        if (!CodeText(code).isEmpty())
            choices << CodeText(code);
    return choices;
}

TManagerForm* ManagerForm()
{
    return theManager;
}

TManagerForm::TManagerForm(QWidget* mainForm)
    : mainForm_(mainForm)
{
    setObjectName(kSettingsName);
    setWindowTitle(QStringLiteral("BORVIKA Menedzser"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->addTab(BuildWindowsPage(), QStringLiteral("&Ablakok"));
    Pages->addTab(BuildSettingsPage(), QStringLiteral("&Beállítások"));
    Pages->addTab(BuildFactsPage(), QStringLiteral("&Névjegy"));
    layout->addWidget(Pages);
    resize(460, 420);

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TManagerForm::ActiveFormChanged);
    Modulok->SetItems(ModuleNames());
    SetManagerWindowHook([this] { ShowManager(); });
    vouchers::SetListedWindowsCount([this] {
        RebuildTree();
        return int(ListedWindows().size());
    });
    TBorvikaSugo::AboutHook() = [this] {
        ShowManager();
        Pages->setCurrentIndex(2);
    };
    TBorvikaSugo::HomePageHook() = [] { PrfStd().ShellOpen(SupportWebAddress, QString(), QString()); };
    DevUpdate();
    ReadSettings();
    Pages->setCurrentIndex(0);
    theManager = this;
}

TManagerForm::~TManagerForm()
{
    disconnect(qApp, nullptr, this, nullptr);
    SetManagerWindowHook(nullptr);
    vouchers::SetListedWindowsCount(nullptr);
    TBorvikaSugo::AboutHook() = nullptr;
    TBorvikaSugo::HomePageHook() = nullptr;
    WriteSettings();
    ClearDisplayChoice();
    if (theManager == this)
        theManager = nullptr;
}

QWidget* TManagerForm::BuildWindowsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    Tree = new QTreeWidget(page);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->installEventFilter(this);
    Tree->viewport()->installEventFilter(this);
    connect(Tree, &QTreeWidget::itemSelectionChanged, this, &TManagerForm::TreeChange);
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this] { SBtnRendbenClick(); });
    layout->addWidget(Tree);

    auto* levels = new QHBoxLayout;
    Levels = new QButtonGroup(page);
    Levels->setExclusive(true);
    for (int tag = 0; tag <= 4; ++tag) {
        auto* button = new QToolButton(page);
        button->setObjectName(QStringLiteral("Level%1").arg(tag));
        button->setText(QString::number(tag));
        button->setCheckable(true);
        Levels->addButton(button, tag);
        levels->addWidget(button);
    }
    auto* all = new QToolButton(page);
    all->setObjectName(QStringLiteral("LevelAll"));
    all->setText(QStringLiteral("&Mind"));
    all->setCheckable(true);
    Levels->addButton(all, kLevelAll);
    levels->addWidget(all);
    levels->addStretch();
    connect(Levels, &QButtonGroup::idClicked, this, &TManagerForm::LevelClick);
    SBtnRendben = new TXSpeedButton(page);
    SBtnRendben->setObjectName(QStringLiteral("SBtnRendben"));
    SBtnRendben->setText(QStringLiteral("&Kiválaszt"));
    connect(SBtnRendben, &QToolButton::clicked, this, &TManagerForm::SBtnRendbenClick);
    SBtnKuka = new TXSpeedButton(page);
    SBtnKuka->setObjectName(QStringLiteral("SBtnKuka"));
    SBtnKuka->setText(QStringLiteral("Be&zár"));
    connect(SBtnKuka, &QToolButton::clicked, this, &TManagerForm::SBtnKukaClick);
    levels->addWidget(SBtnRendben);
    levels->addWidget(SBtnKuka);
    layout->addLayout(levels);

    auto* switchRow = new QHBoxLayout;
    cegek = new TSuperIO(page);
    cegek->setObjectName(QStringLiteral("cegek"));
    cegek->SetCaptionEnabled(true);
    cegek->SetCaptionWidth(40);
    cegek->SetCaption(QStringLiteral("Cég:"));
    cegek->SetEditEnabled(true);
    cegek->SetMaxLength(8);
    cegek->SetDropDownEnabled(true);
    cegek->SetDropDownSorted(true);
    ev = new TSuperIO(page);
    ev->setObjectName(QStringLiteral("ev"));
    ev->SetCaptionEnabled(true);
    ev->SetCaptionWidth(30);
    ev->SetCaption(QStringLiteral("Év:"));
    ev->SetEditEnabled(true);
    ev->SetValueType(u'i');
    ev->SetValueMax(9999);
    ev->SetMaxLength(4);
    btnValtas = new TXButton(page);
    btnValtas->setObjectName(QStringLiteral("btnValtas"));
    btnValtas->setText(QStringLiteral("&Váltás"));
    for (TSuperIO* field : {cegek, ev})
        field->setFixedHeight(22);
    switchRow->addWidget(cegek);
    switchRow->addWidget(ev);
    switchRow->addWidget(btnValtas);
    layout->addLayout(switchRow);
    return page;
}

QWidget* TManagerForm::BuildSettingsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* lists = new QGroupBox(QStringLiteral("Listázási kapcsolók"), page);
    auto* form = new QFormLayout(lists);
    Dev = new QComboBox(lists);
    Dev->setObjectName(QStringLiteral("Dev"));
    Language = new QComboBox(lists);
    Language->setObjectName(QStringLiteral("Language"));
    form->addRow(QStringLiteral("Deviza:"), Dev);
    form->addRow(QStringLiteral("Nyelv:"), Language);
    ChkLapDob = new QCheckBox(QStringLiteral("Lapdobás"), lists);
    ChkLapDob->setObjectName(QStringLiteral("ChkLapDob"));
    ChkBgList = new QCheckBox(QStringLiteral("Listázás háttérben"), lists);
    ChkBgList->setObjectName(QStringLiteral("ChkBgList"));
    ChkTerv = new QCheckBox(QStringLiteral("Tervezési bizonylatok (Minden bizonylat)"), lists);
    ChkTerv->setObjectName(QStringLiteral("ChkTerv"));
    ChkTerv->setTristate(true);
    ChkTerv->setCheckState(Qt::Checked);
    ChkBgSzallit = new QCheckBox(QStringLiteral("Szállítói cikklista háttérben"), lists);
    ChkBgSzallit->setObjectName(QStringLiteral("ChkBgSzallit"));
    for (QCheckBox* box : {ChkLapDob, ChkBgList, ChkTerv, ChkBgSzallit})
        form->addRow(box);
    connect(Dev, &QComboBox::currentIndexChanged, this, &TManagerForm::PublishDisplayChoice);
    connect(Language, &QComboBox::currentIndexChanged, this, &TManagerForm::PublishDisplayChoice);
    connect(Language, &QComboBox::activated, this, &TManagerForm::LanguageChange);
    connect(ChkTerv, &QCheckBox::stateChanged, this, &TManagerForm::UpdateTervCaption);
    layout->addWidget(lists);

    auto* own = new QGroupBox(QStringLiteral("Saját beállítások"), page);
    auto* ownLayout = new QVBoxLayout(own);
    Label3 = new QLabel(own);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral(
        "<a href=\"defaults\">Alapértelmezések visszaállítása a Windows Rendszerleíró adatbázisban.</a>"));
    connect(Label3, &QLabel::linkActivated, this, &TManagerForm::Label3Click);
    ownLayout->addWidget(Label3);
    layout->addWidget(own);

    Modulok = new TXCheckGroup(page);
    Modulok->setObjectName(QStringLiteral("Modulok"));
    Modulok->setTitle(QStringLiteral("Használatba vehető modulok"));
    Modulok->SetColumns(2);
    Modulok->setMinimumHeight(170);
    layout->addWidget(Modulok);
    return page;
}

QWidget* TManagerForm::BuildFactsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* names = new TXLabel(page);
    auto* kind = new TXLabel(page);
    rendszernev = names;
    rendszer = kind;
    rendszernev->setObjectName(QStringLiteral("rendszernev"));
    rendszer->setObjectName(QStringLiteral("rendszer"));
    QFont title = rendszernev->font();
    title.setPointSize(title.pointSize() * 2);
    title.setBold(true);
    rendszernev->setFont(title);
    ApplyTitleFontFallback(names);
    ApplyTitleFontFallback(kind);
    layout->addWidget(rendszernev);
    layout->addWidget(rendszer);
    auto* facts = new QFormLayout;
    const auto addFact = [&](const char* name, const QString& caption) {
        auto* label = new QLabel(page);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        facts->addRow(caption, label);
        return label;
    };
    PrgDir = addFact("PrgDir", QStringLiteral("Futó program:"));
    FreeRes = addFact("FreeRes", QStringLiteral("Összes / felhasznált memória:"));
    verzio = addFact("verzio", QStringLiteral("Verziószám:"));
    datdir = addFact("datdir", QStringLiteral("Munka könyvtár:"));
    UserName = addFact("UserName", QStringLiteral("Bejelentkezett felhasználó:"));
    layout->addLayout(facts);
    Label8 = new QLabel(page);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setText(QStringLiteral("<a href=\"mail\">%1</a>").arg(SupportMailAddress.toHtmlEscaped()));
    connect(Label8, &QLabel::linkActivated, this,
            [] { PrfStd().ShellOpen(QStringLiteral("mailto:") + SupportMailAddress, QString(), QString()); });
    Label13 = new QLabel(page);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setText(QStringLiteral("<a href=\"web\">%1</a>").arg(SupportWebAddress.toHtmlEscaped()));
    connect(Label13, &QLabel::linkActivated, this,
            [] { PrfStd().ShellOpen(SupportWebAddress, QString(), QString()); });
    layout->addWidget(Label8);
    layout->addWidget(Label13);
    layout->addStretch();
    return page;
}

void TManagerForm::ReadSettings()
{
    const std::optional<QByteArray> stored = UserRegIni().ReadBinary(kSettingsName);
    const std::optional<TManagerSettings> settings =
        stored ? TManagerSettings::Decode(*stored) : std::nullopt;
    if (!settings) {
        CenterOnScreen(this);
        for (int i = 0; i < ModuleCount; ++i)
            Modulok->SetChecked(i, true);
        ChkBgSzallit->setChecked(false);
        return;
    }
    move(settings->Left, settings->Top);
    // An index beyond the items leaves the box without a selection.
    const auto select = [](QComboBox* box, int index) {
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    };
    select(Language, settings->LanguageIndex);
    select(Dev, settings->CurrencyIndex);
    ChkLapDob->setChecked(settings->PageFeed);
    ChkBgList->setChecked(settings->BackgroundList);
    ChkBgSzallit->setChecked(settings->BackgroundSupplierList);
    for (int i = 0; i < ModuleCount; ++i)
        Modulok->SetChecked(i, settings->Modules[i]);
    static constexpr Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    ChkTerv->setCheckState(settings->VoucherTypeState <= 2 ? states[settings->VoucherTypeState] : Qt::Checked);
}

void TManagerForm::WriteSettings() const
{
    TManagerSettings settings;
    settings.Top = y();
    settings.Left = x();
    settings.LanguageIndex = Language->currentIndex();
    settings.CurrencyIndex = Dev->currentIndex();
    settings.PageFeed = ChkLapDob->isChecked();
    settings.BackgroundList = ChkBgList->isChecked();
    settings.BackgroundSupplierList = ChkBgSzallit->isChecked();
    for (int i = 0; i < ModuleCount; ++i)
        settings.Modules[i] = Modulok->GetChecked(i);
    settings.VoucherTypeState = static_cast<quint8>(VoucherTypeState());
    UserRegIni().WriteBinary(kSettingsName, settings.Encode());
}

void TManagerForm::ShowManager()
{
    show();
    RebuildTree();
    SelectCurrentNode();
    Pages->setCurrentIndex(0);
    raise();
    activateWindow();
    Tree->setFocus();
}

bool TManagerForm::PageFeed() const
{
    return ChkLapDob->isChecked();
}

int TManagerForm::VoucherTypeState() const
{
    switch (ChkTerv->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    default:
        return 2;
    }
}

bool TManagerForm::IncludeVoucherType(int kind) const
{
    switch (VoucherTypeState()) {
    case 1:
        return true;
    case 2:
        return kind == kPlanningKind;
    default:
        return kind != kPlanningKind;
    }
}

void TManagerForm::UpdateTervCaption()
{
    static const char* const states[] = {"rsTervUnchecked=Kivéve tervezési", "rsTervChecked=Minden bizonylat",
                                         "rsTervGrayed=Csak tervezési"};
    ChkTerv->setText(QStringLiteral("%1: %2").arg(Tr(QStringLiteral("rsTervezesiBizonylatok=Tervezési bizonylatok")),
                                                   Tr(QString::fromUtf8(states[VoucherTypeState()]))));
}

void TManagerForm::DevUpdate()
{
    const TSysr& system = Sysr();
    Dev->clear();
    Dev->addItems(CurrencyChoices(system));
    Dev->setCurrentIndex(0);
    Language->clear();
    Language->addItems(LanguageChoices(system));
    Language->setCurrentIndex(0);
    std::array<QString, 10> further;
    for (size_t i = 0; i < further.size(); ++i)
        further[i] = CodeText(system.altdev[i]);
    SetFurtherCurrencies(further);
    PublishDisplayChoice();
    if (PrgIni().DataDir.isEmpty())
        return;
    auto names = std::make_unique<TTopFile>(nullptr);
    names->ErrorMsg = false;
    names->Open(PrgIni().DataDir, QStringLiteral("ALTNEV%1.BDT").arg(PrgIni().YearText), QString(), 0);
    SetAltNamesFile(names->Status == 0 ? std::move(names) : nullptr);
}

void TManagerForm::PublishDisplayChoice()
{
    SetDisplayChoice({Dev->currentText(), Language->currentText()});
}

void TManagerForm::LanguageChange()
{
    const QString code = Language->currentText().left(3);
    Sysr().nyelv = code;
    try {
        Rst().LoadLanguage(code);
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
    PublishDisplayChoice();
}

void TManagerForm::Label3Click()
{
    if (PrfStd().RegDeleteAllValues(TRegRoot::CurrentUser, UserRegKey))
        PrfStd().MessageBox(Tr(QStringLiteral("rsRegDelOk=Az alapérelmezesék visszaállítása megtörtént")),
                            mtInformation, mbOK, 0);
    else
        PrfStd().MessageBox(Tr(QStringLiteral("rsRegDelNo=Az alapérelmezesék visszaállítása sikertelen!")), mtError,
                            mbOK, 0);
}

bool TManagerForm::ModuleInUse(int index) const
{
    return Modulok->GetItemEnabled(index) && Modulok->GetChecked(index);
}

void TManagerForm::ShowCompanyYear(const QStringList& companies, const QString& company, const QString& year)
{
    cegek->SetItems(companies);
    cegek->SetText(company);
    ev->SetText(year);
    Pages->setCurrentIndex(0);
}

QString TManagerForm::Company() const
{
    return cegek->Text().trimmed();
}

void TManagerForm::SetCompany(const QString& company)
{
    cegek->SetText(company);
}

QString TManagerForm::Year() const
{
    return ev->Text().trimmed();
}

void TManagerForm::SetLoggedInUser(const QString& logonName, qint32 userNumber)
{
    loggedInUser_ = logonName.leftJustified(20, u' ', true) + QStringLiteral(" (") + QString::number(userNumber)
        + u')';
}

void TManagerForm::SetSystemNames(const QString& name, const QString& kind)
{
    rendszernev->setText(name);
    rendszer->setText(kind);
}

void TManagerForm::FillFacts()
{
    const auto [total, load] = MemoryStatus();
    FreeRes->setText(MemoryText(total, load));
    if (!loggedInUser_.isEmpty())
        UserName->setText(loggedInUser_);
    datdir->setText(PrgIni().DataDir + QStringLiteral(" (") + QString::number(PrgIni().Year()) + u')');
    const QString program = QCoreApplication::applicationFilePath();
    PrgDir->setText(program);
    int major = 0, minor = 0, release = 0, build = 0;
    PrfStd().GetFileVersion(major, minor, release, build);
    verzio->setText(QStringLiteral("%1.%2.%3.%4   [%5]")
                        .arg(major)
                        .arg(minor)
                        .arg(release)
                        .arg(build)
                        .arg(QFileInfo(program).lastModified().toString(QStringLiteral("yyyy.MM.dd"))));
}

void TManagerForm::showEvent(QShowEvent* event)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != this)
        current_ = active;
    FillFacts();
    QDialog::showEvent(event);
}

void TManagerForm::RebuildTree()
{
    Tree->setUpdatesEnabled(false);
    Tree->clear();
    nodeForms_.clear();
    if (mainForm_) {
        auto* root = new QTreeWidgetItem(Tree, {QStringLiteral("BORVIKA")});
        nodeForms_.insert(root, mainForm_);
        AddWindows(mainForm_, root);
    }
    Tree->setUpdatesEnabled(true);
    Levels->button(kLevelAll)->setChecked(true);
    LevelClick(kLevelAll);
}

// A window hidden from the user gets no node; the windows it owns go under
// the nearest owner that has one.
void TManagerForm::AddWindows(QObject* owner, QTreeWidgetItem* parentNode)
{
    for (QObject* child : owner->children()) {
        QTreeWidgetItem* node = parentNode;
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && IsFormWindow(widget) && widget->isVisible()) {
            node = new QTreeWidgetItem(parentNode, {NodeText(widget)});
            nodeForms_.insert(node, widget);
        }
        AddWindows(child, node);
    }
}

QList<QWidget*> TManagerForm::ListedWindows() const
{
    QList<QWidget*> windows;
    for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
        QWidget* form = nodeForms_.value(*it);
        if (form && form != mainForm_)
            windows << form;
    }
    return windows;
}

void TManagerForm::SelectCurrentNode()
{
    for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
        if (current_ && nodeForms_.value(*it) == current_) {
            Tree->setCurrentItem(*it);
            return;
        }
    }
}

void TManagerForm::ActiveFormChanged()
{
    QWidget* active = QApplication::activeWindow();
    RebuildTree();
    if (active && active != this)
        current_ = active;
    SelectCurrentNode();
}

void TManagerForm::TreeChange()
{
    QTreeWidgetItem* node = Tree->currentItem();
    if (node && node->isSelected())
        current_ = nodeForms_.value(node);
}

void TManagerForm::LevelClick(int tag)
{
    if (QAbstractButton* button = Levels->button(tag))
        button->setChecked(true);
    if (tag == kLevelAll) {
        Tree->expandAll();
        return;
    }
    for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
        int level = 0;
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++level;
        (*it)->setExpanded(level < tag);
    }
}

void TManagerForm::SBtnRendbenClick()
{
    if (!current_) {
        MessageBeep();
        return;
    }
    QWidget* form = current_;
    form->showNormal();
    form->raise();
    form->activateWindow();
    form->setFocus();
    close();
}

void TManagerForm::SBtnKukaClick()
{
    if (!current_) {
        MessageBeep();
        return;
    }
    QPointer<QWidget> form = current_;
    QTreeWidgetItem* node = Tree->currentItem();
    current_ = nullptr;
    form->close();
    if (node && nodeForms_.contains(node)) {
        nodeForms_.remove(node);
        delete node;
    }
}

bool TManagerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            SBtnRendbenClick();
            return true;
        }
        if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_4) {
            LevelClick(key->key() - Qt::Key_0);
            return true;
        }
        if (key->key() == Qt::Key_M) {
            LevelClick(kLevelAll);
            return true;
        }
    }
    if (watched == Tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ShiftModifier) && current_)
            PrfStd().ShowMsg(current_->objectName());
    }
    return QDialog::eventFilter(watched, event);
}
