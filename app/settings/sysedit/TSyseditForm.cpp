/*
 * Lists the settings files that SYSFILE.DAT names and opens the selected one in an editor chosen
 * from its path alone. The list is filled at the first show, and opening and evaluating then start
 * from the path selected in it. Evaluation works through program-wide state: it puts the chosen
 * user's number into PrgIni() and a fresh table into ParamTable, and two scope objects undo this
 * in reverse order. The editors open without blocking this window, which remembers the last one
 * through a guarded pointer.
 */
#include "app/settings/sysedit/TSyseditForm.h"

#include "app/frames/functions/Openers.h"
#include "app/records/users/UserRestrictions.h"
#include "app/settings/iniedit/TIniEditForm.h"
#include "app/settings/paramtree/TParamForm.h"
#include "app/settings/tabform/TTabForm.h"
#include "app/users/SelectUserOrGroup.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/PlainControls.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/WindowOps.h"
#include "base/params/ParamTable.h"
#include "base/settings/InitProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Counted in bytes of the undecoded line. The rest of a longer line is dropped, not taken as the
// next entry.
constexpr int MaxLineLength = 255;

// Gives the program its user number back however the view ends.
class TUserNumberScope {
public:
    // The initialiser list reads the old number before the body overwrites it.
    explicit TUserNumberScope(int number) : saved_(PrgIni().UserNumber) { PrgIni().UserNumber = number; }
    ~TUserNumberScope() { PrgIni().UserNumber = saved_; }
    TUserNumberScope(const TUserNumberScope&) = delete;
    TUserNumberScope& operator=(const TUserNumberScope&) = delete;
    // The logged-in user's number, needed while PrgIni() holds the chosen one.
    int Saved() const { return saved_; }

private:
    int saved_;
};

// The parameter table of one view, freed however the view ends.
class TParamTableScope {
public:
    // ParamTable is shared: whatever it held is replaced here, and the destructor leaves it empty
    // instead of restoring it. Two of these scopes must therefore not overlap.
    TParamTableScope() { ParamTable = CreateParamTable(ParamTableSystemRecords); }
    ~TParamTableScope() { ParamTable.reset(); }
    TParamTableScope(const TParamTableScope&) = delete;
    TParamTableScope& operator=(const TParamTableScope&) = delete;
};

QString FileNamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// "D:/prog/TERM.INI" gives "D:/prog". Without a slash the index is -1, and left(-1) returns the
// whole path, just as FileNamePart does.
QString FolderPart(const QString& path)
{
    return path.left(path.lastIndexOf(u'/'));
}

// A failure of a button's work is shown here: thrown on, it would unwind
// through the button's own frames, which Qt builds without cleanups, and
// leave the button's guard pointers held.
void ReportFailure(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
}

} // namespace

TSettingsEditor SettingsEditorOf(const QString& path)
{
    // The markers are upper case, so the path must be too. The first match wins:
    // "d:/prog/param.tab" contains "/PARAM." and opens as a parameter tree, not as a report table.
    // The slash ties a marker to the start of a file or folder name.
    const QString upper = path.toUpper();
    for (const char* marker : {"/PARAM.", "/SYSTEM", "/KESZLET.", "/ERT.", "/TERM."})
        if (upper.contains(QLatin1String(marker)))
            return TSettingsEditor::ParamTree;
    if (upper.contains(QLatin1String(".TAB")))
        return TSettingsEditor::ReportTable;
    if (upper.contains(QLatin1String(".KXR")))
        return TSettingsEditor::Script;
    return TSettingsEditor::Text;
}

QStringList ListedSettingsFiles()
{
    const TPrgIni& settings = PrgIni();
    QStringList listed;
    QFile list(FindFileNoCase(settings.ProgramDir, QStringLiteral("SYSFILE.DAT")));
    if (!list.open(QIODevice::ReadOnly))
        return listed;
    while (!list.atEnd()) {
        // The cut comes before decoding; CP1250 has one byte per character, so no letter can be
        // split. Trimming also removes the line end.
        QString name = FromCp1250(list.readLine().left(MaxLineLength)).trimmed().toUpper();
        if (name.isEmpty())
            continue;
        // A parameter file may be stored under another name than the listed one; only the file
        // name of the resolved path is kept, so that both folders can be searched for it.
        if (name.contains(QLatin1String(".INI")))
            name = FileNamePart(ParamFileName(settings.ProgramDir, name));
        const QString inProgram = FindFileNoCase(settings.ProgramDir, name);
        const QString inData = FindFileNoCase(settings.DataDir, FileNamePart(name));
        // The program folder wins, so an entry adds at most one path. Entries found in neither
        // folder are left out silently.
        if (QFileInfo(inProgram).isFile())
            listed << inProgram;
        else if (!settings.DataDir.isEmpty() && QFileInfo(inData).isFile())
            listed << inData;
    }
    return listed;
}

bool IsParamFileOfYear(const QString& path)
{
    // Whole paths are compared, ignoring case: a file with the right name in another folder does
    // not pass, and OpenFile then asks before opening it.
    return ParamFileName(PrgIni().DataDir, ParamFileBase(path)).toUpper() == path.toUpper();
}

TSyseditForm::TSyseditForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SyseditForm"));
    setWindowTitle(QStringLiteral("Rendszer paraméterezés"));
    setAttribute(Qt::WA_DeleteOnClose);
    Header = new TBorvikaHeader(this);
    Header->SetTitle(windowTitle());
    Files = new TFileContainer(this);
    Files->setObjectName(QStringLiteral("Files"));
    Files->Options = 0;
    // In the order SYSFILE.DAT gives.
    Files->setSortingEnabled(false);
    Files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BtnApply = new TXButton(this);
    BtnApply->setText(QStringLiteral("&Alkalmaz"));
    BtnKiertekel = new TXButton(this);
    BtnKiertekel->setText(QStringLiteral("K&iértékel"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setDefault(true);
    BtnPardon1 = new TBtnPardon(this);
    NameObjects({{BtnApply, "BtnApply"}, {BtnKiertekel, "BtnKiertekel"}, {BtnPardon1, "BtnPardon1"}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Header);
    layout->addWidget(Files);
    layout->addLayout(CentredButtonRow({BtnApply, BtnKiertekel, BtnRendben, BtnPardon1}));
    resize(640, 420);
    connect(BtnApply, &QPushButton::clicked, this, &TSyseditForm::BtnApplyClick);
    connect(BtnKiertekel, &QPushButton::clicked, this, &TSyseditForm::BtnKiertekelClick);
    connect(BtnRendben, &QPushButton::clicked, this, &TSyseditForm::BtnRendbenClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked item is not passed on; the handler goes by the selection, as it does for the
    // button.
    connect(Files, &QTreeWidget::itemDoubleClicked, this, &TSyseditForm::BtnRendbenClick);
    connect(Files, &QTreeWidget::itemSelectionChanged, this, &TSyseditForm::SelectionChanged);
}

TSyseditForm::~TSyseditForm()
{
    SaveFormPlacement(this);
}

void TSyseditForm::showEvent(QShowEvent* event)
{
    // Show events come again whenever the window reappears; the flag keeps the list and the user's
    // selection from being reset then.
    if (!filled_) {
        filled_ = true;
        if (!LoadFormPlacement(this))
            CentreForm(this);
        FillList();
    }
    QDialog::showEvent(event);
}

void TSyseditForm::FillList()
{
    Files->clear();
    for (const QString& path : ListedSettingsFiles())
        Files->AddFile(path, false);
    Files->setFocus();
    if (Files->topLevelItemCount() > 0)
        Files->setCurrentItem(Files->topLevelItem(0));
    // An empty list raises no selection signal, so the button state is set by hand.
    SelectionChanged();
}

void TSyseditForm::SelectionChanged()
{
    const QString path = Files->GetSelectedPath();
    BtnKiertekel->setEnabled(!path.isEmpty() && SettingsEditorOf(path) == TSettingsEditor::ParamTree);
}

void TSyseditForm::BtnRendbenClick()
{
    const QString path = Files->GetSelectedPath();
    if (path.isEmpty()) {
        MessageBeep();
        return;
    }
    OpenFile(path);
}

void TSyseditForm::OpenFile(const QString& path)
{
    const TSettingsEditor editor = SettingsEditorOf(path);
    if (editor == TSettingsEditor::ParamTree && !IsParamFileOfYear(path)) {
        const QString text = Tr(QStringLiteral("rsMasikEv=Figyelem! Nem a tárgyévhez tartozó paraméter állomány!")) +
                             QStringLiteral(" (") + path + u')';
        // The default button is Cancel: the fourth of the box's button kinds.
        if (PrfStd().MessageBox(text, mtWarning, mbOK | mbCancel, 3) != mrOk)
            return;
    }
    TWaitCursor wait;
    QWidget* form = nullptr;
    // The order of the branches matters: the check for denied keys comes after the tree and the
    // table, so it covers both ways of showing a file as text, the script editor and the plain
    // one.
    if (editor == TSettingsEditor::ParamTree) {
        form = new TParamForm(this, FolderPart(path), FileNamePart(path));
    } else if (editor == TSettingsEditor::ReportTable) {
        form = new TTabForm(this, FolderPart(path), FileNamePart(path));
    } else if (!DeniedParamKeys(path, PrgIni().UserNumber).isEmpty()) {
        // The text would show the keys denied to the user.
        PrfStd().Alert(QStringLiteral("rsTiltottKulcs=Az állomány tiltott paramétereket tartalmaz, szövegként nem szerkeszthető"),
                       path, true);
        return;
    } else if (editor == TSettingsEditor::Script && ScriptEditorOpener()) {
        form = ScriptEditorOpener()(this, path);
    } else {
        // Scripts come here too when no script editor is registered.
        auto* text = new TIniEditForm(this);
        text->SetFileName(path);
        form = text;
    }
    form->show();
    lastEditor_ = form;
}

void TSyseditForm::BtnKiertekelClick()
{
    const QString path = Files->GetSelectedPath();
    if (path.isEmpty() || SettingsEditorOf(path) != TSettingsEditor::ParamTree)
        return;
    int32_t chosen = -1;
    // A dismissed dialog or a negative number ends it; user number 0 is accepted.
    if (!SelectUserOrGroup(chosen, nullptr, nullptr, 0) || chosen < 0)
        return;
    ReportFailure([&] { ShowValuesOfUser(path, chosen); });
}

void TSyseditForm::ShowValuesOfUser(const QString& path, int32_t chosen)
{
    // Only the base name is taken from the path: the values are loaded from the data folder, even
    // if the selected file lies in the program folder.
    const QString base = QFileInfo(path).completeBaseName();
    const QString dataDir = PrgIni().DataDir;
    QStringList lines;
    {
        // The loading calls take no user argument; the chosen number reaches them through
        // PrgIni(), so this must stand before them.
        const TUserNumberScope user(chosen);
        // What the logged-in user may not see stays hidden for every user he looks at.
        const QStringList denied = DeniedParamKeys(path, user.Saved());
        const TParamTableScope table;
        LoadParamTable(dataDir, base);
        lines << ParamFileName(dataDir, base) << QStringLiteral("UserID:") + QString::number(chosen);
        TParamRecord record{};
        // Any status other than imemOk ends the walk, the end of the table included.
        for (uint8_t status = ParamTable->imem(imemGetFirst, &record); status == imemOk;
             status = ParamTable->imem(imemGetNext, &record)) {
            const QString key = FromCp1250(TPrfStdFields::CwiToAnsi(QByteArrayView(record.Key, record.KeyLength)));
            if (key.trimmed().isEmpty() || denied.contains(key.trimmed()))
                continue;
            const QByteArray value(record.Value, record.ValueLength);
            lines << key.leftJustified(ParamKeyMax) + u'=' + FromCp1250(TPrfStdFields::CwiToAnsi(value));
        }
    }
    // By now the block has put back the user number and freed the table; only the finished lines
    // are left for the view.
    auto* view = new TIniEditForm(this);
    view->SetViewMode();
    view->setWindowTitle(lines.first());
    view->Memo->setPlainText(lines.join(u'\n'));
    view->show();
    lastEditor_ = view;
}

void TSyseditForm::BtnApplyClick()
{
    TWaitCursor wait;
    ReportFailure([] { LoadParameterRecords(); });
}

void RegisterSyseditFunction()
{
    // The parent is the owner's top-level window, not the widget itself. The window frees itself
    // on closing.
    RegisterFunctionFactory(QStringLiteral("SYSEDIT"), [](QWidget* owner) -> QWidget* {
        return new TSyseditForm(owner ? owner->window() : nullptr);
    });
}
