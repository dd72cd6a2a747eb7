/*
 * Edits a parameter file as a tree of sections and lines, with a value panel for the selected
 * line. The first show reads the file into tree_, and FillTree turns that into items that carry
 * indexes into it. Selecting an item makes NodeSelected look up its description, whose EditorKind
 * picks the panel and later tells SaveValue how to read it. Edits go into tree_ first, then
 * WriteFile writes the whole of it, and a caller whose write fails puts the old state back. When
 * lines or sections shift, the items must be rebuilt before their indexes are used again.
 */
#include "app/settings/paramtree/TParamForm.h"

#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "app/settings/iniedit/TIniEditForm.h"
#include "app/settings/paramtree/ParamBoxPanel.h"
#include "app/settings/paramtree/TParamAddForm.h"
#include "app/users/SelectUserOrGroup.h"
#include "base/containers/KnowledgeBaseText.h"
#include "base/containers/SmallDialogs.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/StoredColor.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/params/ParamSecret.h"
#include "base/records/TTopFile.h"
#include "base/scopes/TCom.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/FieldDefinitions.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/INIPARAM.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Each item finds its place in tree_ through these two roles: the index of the section and the
// index of the line within it. The root carries NoLine as its section, a header carries NoLine as
// its line.
constexpr int SectionRole = Qt::UserRole;
constexpr int LineRole = Qt::UserRole + 1;
constexpr int NoLine = -1;
// Types run from 0 to 14: the check boxes fill three rows of five, and the type field accepts at
// most 14.
constexpr int VoucherTypes = 15;
// The two presets must differ. SaveValue compares the two fields, so a save with both untouched is
// refused instead of storing a preset as the password.
const QString PasswordPreset = QStringLiteral("******");
const QString PasswordRepeatPreset = QStringLiteral("xxxxxx");
constexpr int ListSectionNameLength = 50;

// The lines stay undecoded bytes, so those the tree does not show can be written back as they
// were. A file that cannot be opened gives no lines, which is how a missing ".KVI" comes to mean
// "no description".
std::vector<QByteArray> FileLines(const QString& path)
{
    std::vector<QByteArray> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray bytes = file.readAll();
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
    }
    // A final line break leaves an empty piece after the split: "a\r\nb\r\n" gives "a", "b" and
    // "". That piece is no line and would add one at each save, since WriteFile ends every line
    // with a break.
    if (bytes.endsWith('\n'))
        lines.pop_back();
    return lines;
}

QString ValueOf(const QString& text)
{
    const qsizetype equals = text.indexOf(u'=');
    // Only the first "=" separates key and value: "abc=1=2" gives "1=2". A text without "=" is all
    // value.
    return equals < 0 ? text : text.mid(equals + 1);
}

template <size_t N>
QString FieldText(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, qsizetype(N))).trimmed();
}

TSuperIO* ValueField(QWidget* parent, const QString& caption, int captionWidth, int editWidth)
{
    auto* field = new TSuperIO(parent);
    field->SetCaption(caption);
    field->SetCaptionEnabled(true);
    field->SetCaptionWidth(captionWidth);
    field->SetEditEnabled(true);
    field->SetEditWidth(editWidth);
    field->setFixedHeight(22);
    return field;
}

bool IsUserSection(const TParamTreeSection& section)
{
    return section.Header.Text.startsWith(QLatin1String("[user."));
}

// The kinds whose value is taken from a pick list ("&Lista").
bool IsPickListKind(int kind)
{
    // Each kind listed here needs its branch in PickListValue. The last branch there, the partner
    // list, takes whatever the earlier ones leave, which is kind 12.
    return kind == 5 || kind == 6 || kind == 7 || kind == 9 || kind == 11 || kind == 12 || kind == 13;
}

// The kinds whose drop-down is the only way to enter the value.
bool IsChoiceOnlyKind(int kind)
{
    return kind == 3 || kind == 15 || kind == 17 || kind == 18;
}

// Opens the list modally and takes its choice. The exit code starts at none
// each time: a code left over from the last Pardon or from leaving the list
// would otherwise turn the next choice by Enter into no choice.
template <class List>
bool ChosenFrom(List* list, TBlstd* lista, void* buffer)
{
    lista->Modal = true;
    lista->ExitCode = plNone;
    list->Execute(buffer);
    return TakePickListChoice(lista->ExitCode);
}

// Unlike FieldText, this keeps the blanks of the fixed-width field; callers that append something
// to the code trim it first.
template <size_t N>
QString CodeText(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, qsizetype(N)));
}

} // namespace

// Builds the menu, the tree and the value panels but does not read the parameter file; that waits
// for the first show. Which panels and menu items are visible is settled by NodeSelected at that
// point.
TParamForm::TParamForm(QWidget* owner, const QString& folder, const QString& fileName)
    : QDialog(owner), folder_(folder), fileName_(fileName.toUpper())
{
    setObjectName(QStringLiteral("ParamForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowTitle(FilePath());
    rootText_ = QFileInfo(fileName).fileName();
    // rootText_ is the root's caption and also the file name Describe searches by, so the two year
    // digits go: "SYSTEM24.INI" becomes "SYSTEM.INI". SYSTEM.INI itself is excepted, as it would
    // lose its ".I".
    if (rootText_.toUpper().startsWith(QLatin1String("SYSTEM")) && rootText_.toUpper() != QLatin1String("SYSTEM.INI"))
        rootText_.remove(6, 2);
    // Without the installation's descriptions every line is free text.
    descriptions_ = std::make_unique<TTopFile>();
    descriptions_->ErrorMsg = false;
    if (!descriptions_->Open(PrgIni().ProgramDir, QStringLiteral("INIPARAM.DAT"), QString(), -2) ||
        descriptions_->Status != 0)
        descriptions_.reset();

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("Adatállomány"));
    MnuNewUserSection = file->addAction(QStringLiteral("Új user fejezet"), this, &TParamForm::NewUserSection);
    MnuNewUserParam = file->addAction(QStringLiteral("Új user paraméter"), this, &TParamForm::NewUserParam);
    MnuNewListSection = file->addAction(QStringLiteral("Új felsorolás fejezet"), this, &TParamForm::NewListSection);
    MnuNewListItem = file->addAction(QStringLiteral("Új felsorolás paraméter"), this, &TParamForm::NewListItem);
    MnuNumbered = file->addAction(QStringLiteral("Új sorszámozott paraméter"), this, &TParamForm::NewNumberedLine);
    MnuDelete = file->addAction(QStringLiteral("Törlés"), this, &TParamForm::DeleteNode);
    file->addSeparator();
    file->addAction(QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape), this, &QWidget::close);
    QMenu* tools = menuBar->addMenu(QStringLiteral("Eszközök"));
    MnuFind = tools->addAction(QStringLiteral("Keresés ..."), QKeySequence(Qt::Key_F6), this, &TParamForm::ShowFindDialog);
    Help = new TBorvikaSugo(this);
    Help->Form = this;
    knowledgeBase_ = KnowledgeBaseExists();
    tools->addAction(QStringLiteral("Ismerettár ..."), Help, &TBorvikaSugo::Ismer);
    QAction* asText = tools->addAction(QStringLiteral("Szerkesztés szövegként"), this, &TParamForm::EditAsText);
    // The text shows every line: not for a user some of whose keys are denied.
    asText->setEnabled(DeniedParamKeys(fileName_, PrgIni().UserNumber).isEmpty());

    IniTree = new QTreeWidget(this);
    IniTree->setObjectName(QStringLiteral("IniTree"));
    IniTree->setHeaderHidden(true);
    IniTree->setFont(QFont(QStringLiteral("Monospace")));
    // The context menu shows the same action objects as the file menu, so whatever NodeSelected
    // hides or disables changes in both.
    IniTree->setContextMenuPolicy(Qt::ActionsContextMenu);
    IniTree->addActions({MnuNewUserSection, MnuNewUserParam, MnuNewListSection, MnuNewListItem, MnuNumbered, MnuDelete});
    Rich = new QTextEdit(this);
    Rich->setReadOnly(true);
    // Tab goes from the tree to the value.
    Rich->setFocusPolicy(Qt::NoFocus);
    StatusBar = new QLabel(this);

    GroupBox1 = new QGroupBox(this);
    SioType1 = ValueField(GroupBox1, QStringLiteral("A paraméter értéke:"), 140, 320);
    XButton = new TXButton(GroupBox1);
    connect(XButton, &QPushButton::clicked, this, &TParamForm::XButtonClick);
    auto* save1 = new TXButton(GroupBox1);
    save1->setText(QStringLiteral("&Mentés"));
    auto* box1 = new QHBoxLayout(GroupBox1);
    box1->addWidget(SioType1, 1);
    box1->addWidget(XButton);
    box1->addWidget(save1);

    GroupBox2 = new QGroupBox(this);
    auto* box2 = new QGridLayout(GroupBox2);
    for (int type = 0; type < VoucherTypes; ++type) {
        BizTipBox[size_t(type)] = new QCheckBox(QString::number(type), GroupBox2);
        box2->addWidget(BizTipBox[size_t(type)], type / 5, type % 5);
    }
    auto* save2 = new TXButton(GroupBox2);
    save2->setText(QStringLiteral("&Mentés"));
    box2->addWidget(save2, 3, 4);

    GroupBox3 = new QGroupBox(this);
    SioFelh = ValueField(GroupBox3, QStringLiteral("Felh.:"), 110, 40);
    SioFelh->SetValueType(u'i');
    SioFelh->SetMaxLength(3);
    SioFelh->SetPostScriptEnabled(true);
    SioFelh->SetPostScriptWidth(160);
    BtnFelh = new TXButton(GroupBox3);
    BtnFelh->setText(QStringLiteral("..."));
    connect(BtnFelh, &QPushButton::clicked, this, &TParamForm::PickUser);
    SioBtip = ValueField(GroupBox3, QStringLiteral("Típus:"), 110, 40);
    SioBtip->SetValueType(u'i');
    SioBtip->SetValueMax(VoucherTypes - 1);
    SioBtip->SetMaxLength(2);
    SioDat = ValueField(GroupBox3, QStringLiteral("Dátum:"), 110, 100);
    SioDat->SetValueType(u'y');
    auto* save3 = new TXButton(GroupBox3);
    save3->setText(QStringLiteral("&Mentés"));
    auto* box3 = new QGridLayout(GroupBox3);
    box3->addWidget(SioFelh, 0, 0);
    box3->addWidget(BtnFelh, 0, 1);
    box3->addWidget(SioBtip, 1, 0);
    box3->addWidget(SioDat, 2, 0);
    box3->addWidget(save3, 3, 0);

    GroupBox4 = new QGroupBox(this);
    SioPasw1 = ValueField(GroupBox4, QStringLiteral("Jelszó:"), 110, 160);
    SioPasw2 = ValueField(GroupBox4, QStringLiteral("Jelszó ismét:"), 110, 160);
    for (TSuperIO* field : {SioPasw1, SioPasw2}) {
        field->SetPasswordChar(u'*');
        field->SetMaxLength(SecretMaxLength);
    }
    auto* save4 = new TXButton(GroupBox4);
    save4->setText(QStringLiteral("&Mentés"));
    auto* box4 = new QVBoxLayout(GroupBox4);
    box4->addWidget(SioPasw1);
    box4->addWidget(SioPasw2);
    box4->addWidget(save4);
    GroupBox5 = new TParamBoxPanel(this);
    // The panel gets a function rather than the table, because Man() creates the TTopMan at its
    // first call and not when the form opens.
    GroupBox5->ProcessFile = [this] { return Man().Profej(); };
    NameObjects({{Rich, "Rich"}, {StatusBar, "StatusBar"}, {GroupBox1, "GroupBox1"}, {SioType1, "SioType1"},
                 {XButton, "XButton"}, {GroupBox2, "GroupBox2"}, {GroupBox3, "GroupBox3"}, {SioFelh, "SioFelh"},
                 {BtnFelh, "BtnFelh"}, {SioBtip, "SioBtip"}, {SioDat, "SioDat"}, {GroupBox4, "GroupBox4"},
                 {SioPasw1, "SioPasw1"}, {SioPasw2, "SioPasw2"}});
    // Each group's own "&Mentés", after the group.
    NameObjects({{save1, "GroupBox1Mentes"}, {save2, "GroupBox2Mentes"}, {save3, "GroupBox3Mentes"},
                 {save4, "GroupBox4Mentes"}});
    // All the save buttons share one handler: SaveValue goes by the EditorKind of the selected
    // line, not by the button that was pressed.
    for (TXButton* save : {save1, save2, save3, save4, GroupBox5->BtnSave})
        connect(save, &QPushButton::clicked, this, &TParamForm::SaveValue);
    // The cast gives the list a single element type; with a TParamBoxPanel pointer among QGroupBox
    // pointers the loop would not compile. The buttons added here all open Help, whose TopicId
    // NodeSelected sets.
    for (QGroupBox* group : {GroupBox1, GroupBox2, GroupBox3, GroupBox4, static_cast<QGroupBox*>(GroupBox5)}) {
        auto* topic = new TXButton(group);
        topic->setText(QStringLiteral("Ismerettár"));
        topic->setObjectName(group->objectName() + QStringLiteral("Ismerettar"));
        group->layout()->addWidget(topic);
        connect(topic, &QPushButton::clicked, Help, &TBorvikaSugo::Sugo);
    }

    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("Panel2"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(Rich, 1);
    rightLayout->addWidget(GroupBox1);
    rightLayout->addWidget(GroupBox2);
    rightLayout->addWidget(GroupBox3);
    rightLayout->addWidget(GroupBox4);
    rightLayout->addWidget(GroupBox5);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(IniTree);
    splitter->addWidget(right);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(StatusBar);
    resize(900, 560);
    // The current item also changes while FillTree clears and refills the tree. The flag keeps
    // NodeSelected from running on a half-built tree.
    connect(IniTree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!building_)
            NodeSelected();
    });
    if (!LoadFormPlacement(this))
        CentreForm(this);
}

TParamForm::~TParamForm()
{
    SaveFormPlacement(this);
}

QString TParamForm::FilePath() const
{
    return folder_ + u'/' + fileName_;
}

void TParamForm::showEvent(QShowEvent* event)
{
    // Only the first show reads the file. A later one finds the root in place and keeps the tree,
    // with any additions not yet written.
    if (IniTree->topLevelItemCount() == 0)
        BuildTree();
    QDialog::showEvent(event);
}

void TParamForm::BuildTree()
{
    const QString path = FindFileNoCase(folder_, fileName_);
    // The constructor put the name in upper case. Taking over the spelling found on disk makes
    // WriteFile replace that file instead of creating a second one that differs only in case. If
    // there is no such file, the upper-case name stays and the tree starts without lines.
    if (QFileInfo(path).isFile())
        fileName_ = QFileInfo(path).fileName();
    const QString base = fileName_.left(fileName_.lastIndexOf(u'.'));
    // The description shares the file's base name but comes from the program folder: PARAM.INI is
    // described by PARAM.KVI.
    const std::vector<QByteArray> kvi = FileLines(FindFileNoCase(PrgIni().ProgramDir, base + QStringLiteral(".KVI")));
    tree_ = ReadParamFileTree(FileLines(FilePath()), kvi, DeniedParamKeys(fileName_, PrgIni().UserNumber));
    FillTree();
}

// Rebuilds every item from tree_ and ends with the root selected, so a caller that wants another
// item selected calls Select afterwards. Item pointers taken before the call are no longer valid.
void TParamForm::FillTree()
{
    building_ = true;
    IniTree->clear();
    auto* root = new QTreeWidgetItem(IniTree, {rootText_});
    root->setData(0, SectionRole, NoLine);
    for (int s = 0; s < int(tree_.Sections.size()); ++s) {
        const TParamTreeSection& section = tree_.Sections[size_t(s)];
        // A hidden section gets no item but still counts in s, so a header's position under the
        // root can be lower than its section index. Lines have no such gaps: a line's position
        // under its header equals its index, and Select relies on that.
        if (section.Hidden)
            continue;
        auto* header = new QTreeWidgetItem(root, {section.Header.Text});
        header->setData(0, SectionRole, s);
        header->setData(0, LineRole, NoLine);
        for (int l = 0; l < int(section.Lines.size()); ++l) {
            auto* line = new QTreeWidgetItem(header, {section.Lines[size_t(l)].Text});
            line->setData(0, SectionRole, s);
            line->setData(0, LineRole, l);
        }
    }
    IniTree->expandAll();
    building_ = false;
    // No signal comes if the root is already the current item, so NodeSelected is also called
    // directly. When both happen, the second run just sets the same state again.
    IniTree->setCurrentItem(root);
    NodeSelected();
}

// Gives NoLine, a negative number, for the root and for no selection, so callers test for s < 0
// before they use it as an index.
int TParamForm::CurrentSection() const
{
    const QTreeWidgetItem* item = IniTree->currentItem();
    return item ? item->data(0, SectionRole).toInt() : NoLine;
}

int TParamForm::CurrentLine() const
{
    const QTreeWidgetItem* item = IniTree->currentItem();
    // Only a line has both a parent and a grandparent. The root has no LineRole data, and without
    // this test toInt() would turn that into 0, the index of a first line.
    return item && item->parent() && item->parent()->parent() ? item->data(0, LineRole).toInt() : NoLine;
}

// Looks for one exact key: the file name followed by the line's key, each cut or blank-padded to
// the width of its field. Found stays unset when the description table is not open or has no such
// record; trying other keys is left to NodeSelected.
TParamDescription TParamForm::Describe(const QString& key) const
{
    TParamDescription description;
    if (!descriptions_)
        return description;
    schema::INIPARAM_Record record{};
    uint8_t keyBuffer[engine::kMaxKeyLength] = {};
    const QByteArray fileKey = ToCp1250(DescribedFileName(rootText_)).leftJustified(sizeof record.FileName, ' ', true);
    const QByteArray textKey = ToCp1250(key).leftJustified(sizeof record.KeyText, ' ', true);
    std::memcpy(keyBuffer, fileKey.constData(), size_t(fileKey.size()));
    std::memcpy(keyBuffer + fileKey.size(), textKey.constData(), size_t(textKey.size()));
    // A Btrieve read takes the buffer's size from the data length and returns the record's length
    // in it, so it is set before the call.
    descriptions_->DataLen = sizeof record;
    if (!descriptions_->btrv(engine::op::kGetEqual, &record, 0, keyBuffer))
        return description;
    description.Found = true;
    description.ValueType = record.ValueType == '\0' || record.ValueType == ' ' ? u's' : QChar(record.ValueType);
    description.MaxLength = record.MaxLength;
    const QString choices = FieldText(record.Choices);
    // Splitting an empty text would give a list with one empty entry, and ShowValuePanel would
    // then turn on a drop-down for it.
    if (!choices.isEmpty())
        description.Choices = choices.split(u'|');
    description.TopicId = FieldText(record.TopicId);
    description.EditorKind = record.EditorKind;
    description.Numbered = record.Numbered == 1;
    return description;
}

// Clears the panels, the text and the description before it sets them for the current item. The
// description must not outlive its item, because saving, the chooser button and the numbering all
// go by it. For the root the work ends once the menu is set.
void TParamForm::NodeSelected()
{
    const int s = CurrentSection();
    const int l = CurrentLine();
    GroupBox1->hide();
    GroupBox2->hide();
    GroupBox3->hide();
    GroupBox4->hide();
    GroupBox5->hide();
    Rich->clear();
    description_ = {};
    const TParamTreeSection* section = s >= 0 ? &tree_.Sections[size_t(s)] : nullptr;
    StatusBar->setText(fileName_ + QStringLiteral(" \\ ") + (section ? section->Header.Text : QString()));
    const QString name = fileName_.toUpper();
    const bool listFile = name == QLatin1String("PARAM.INI");
    MnuNewUserSection->setVisible(!listFile);
    MnuNewUserParam->setVisible(!listFile);
    MnuNewUserParam->setEnabled(section && IsUserSection(*section));
    MnuNewListSection->setVisible(listFile);
    MnuNewListItem->setVisible(listFile || name == QLatin1String("ERT.INI"));
    MnuNewListItem->setEnabled(section && section->List);
    MnuNumbered->setEnabled(false);
    // A user section can be deleted whole or line by line. Any other list section can lose its
    // items but not its header, and the remaining sections lose nothing.
    MnuDelete->setEnabled(section && (IsUserSection(*section) || (section->List && l != NoLine)));
    if (!section)
        return;
    const QString text = l == NoLine ? section->Header.Text : section->Lines[size_t(l)].Text;
    const QString key = ParamLineKey(text);
    description_ = Describe(key);
    // The lookups go from narrow to wide: the line's own key, then the first key of its series
    // (wszmaszk1 for wszmaszk12), then the header of its section. A header is looked up under its
    // own text only.
    if (!description_.Found && !key.startsWith(u'[')) {
        description_ = Describe(FirstOfSeries(key));
        if (!description_.Found && l != NoLine) {
            description_ = Describe(ParamLineKey(section->Header.Text));
            // This description was found under the header and not under a key of the line, so it
            // must not allow a numbered successor to the line.
            description_.Numbered = false;
            if (!description_.Found)
                description_ = {};
        }
    }
    MnuNumbered->setEnabled(description_.Numbered);
    Help->TopicId = description_.TopicId;
    if (knowledgeBase_)
        Rich->setPlainText(KnowledgeBaseText(description_.TopicId));
    bool numbered = false;
    // The number stands at positions 6 to 8 of the header: "[user.012]" gives 12. If those
    // characters are not a number, as in "[user.abc]", no logon name is added.
    const int user = section->Header.Text.mid(6, 3).toInt(&numbered);
    if (IsUserSection(*section) && numbered)
        Rich->append(UsersNames().GetLogonName(user));
    if (l != NoLine && description_.EditorKind != 0)
        ShowValuePanel(text);
}

void TParamForm::ShowValuePanel(const QString& text)
{
    const bool listItem = tree_.Sections[size_t(CurrentSection())].List;
    // A list item has no key, so an "=" inside it belongs to the value. SaveValue makes the same
    // distinction when it puts the value back.
    const QString value = listItem ? text : ValueOf(text);
    switch (description_.EditorKind) {
    case 8:
        for (int type = 0; type < VoucherTypes && !value.isEmpty(); ++type)
            BizTipBox[size_t(type)]->setChecked(value.mid(type * 2, 1) == QLatin1String("1"));
        GroupBox2->show();
        return;
    case 20:
        SioPasw1->SetText(PasswordPreset);
        SioPasw2->SetText(PasswordRepeatPreset);
        GroupBox4->show();
        return;
    case 21:
        GroupBox5->Show(value);
        GroupBox5->show();
        return;
    case 14: {
        // The value has three parts, user, type and date, as SaveValue joins them. value() returns
        // an empty text for a part that is not there, so a short value leaves the later fields
        // empty.
        const QStringList parts = value.split(u'/');
        SioFelh->SetText(parts.value(0).trimmed());
        SioFelh->SetPostScript(UsersNames().GetLogonName(parts.value(0).toInt()));
        SioBtip->SetText(parts.value(1).trimmed());
        SioDat->SetText(parts.value(2).trimmed());
        GroupBox3->show();
        return;
    }
    default: {
        const int kind = description_.EditorKind;
        // For kind 2 the description's choices are the filter of the file dialog that XButtonClick
        // opens, so they are not offered as values here.
        QStringList choices = kind == 2 ? QStringList() : description_.Choices;
        // These kinds ignore the choices in the description and collect their own each time such a
        // line is selected, so the list follows the current definitions.
        if (kind == 15 || kind == 17)
            choices = FieldChoices(kind == 15 ? "CTORZS" : "UGYFEL");
        else if (kind == 18)
            choices = PayrollNodeChoices();
        SioType1->SetValueType(description_.ValueType);
        SioType1->SetMaxLength(description_.MaxLength > 0 ? description_.MaxLength : 255);
        SioType1->SetItems(choices);
        SioType1->SetDropDownEnabled(!choices.isEmpty());
        SioType1->SetUpDownEnabled(kind == 4);
        // Set in both directions on every call, because this one field serves all the remaining
        // kinds in turn and would otherwise keep the state of the line before.
        SioType1->Edit()->setReadOnly(IsChoiceOnlyKind(kind));
        SioType1->SetText(value);
        const QString chooser = kind == 2               ? QStringLiteral("Betöltés")
                                : kind == 16            ? QStringLiteral("&Tallózás")
                                : kind == 19            ? QStringLiteral("&Szín választás")
                                : IsPickListKind(kind) ? QStringLiteral("&Lista")
                                                        : QString();
        XButton->setText(chooser);
        XButton->setVisible(!chooser.isEmpty());
        GroupBox1->show();
    }
    }
}

// Walks through the whole definition table in the order of key 0 and keeps the records that belong
// to the given table. If the definitions cannot be opened, the list is empty.
QStringList TParamForm::FieldChoices(const char* table) const
{
    QStringList choices;
    TTopFile definitions;
    definitions.ErrorMsg = false;
    if (!definitions.Open(PrgIni().DataDir, QStringLiteral("FIELDEF.BDT"), QString(), -2) || definitions.Status != 0)
        return choices;
    const QByteArray wanted = UserTableField(QString::fromLatin1(table));
    TFieldDef def{};
    uint8_t key[engine::kMaxKeyLength] = {};
    definitions.DataLen = sizeof def;
    for (bool found = definitions.btrv(engine::op::kGetFirst, &def, 0, key); found;
         found = definitions.btrv(engine::op::kGetNext, &def, 0, key)) {
        // The comparison takes the Filename field at its full width, so wanted must have that same
        // length; that is why it comes from UserTableField and is not the bare table name.
        if (QByteArray(def.Filename, sizeof def.Filename) == wanted)
            choices << FromCp1250(DefCode(def)) + QStringLiteral(" - ") + DefCaption(def);
        // The read may have changed the length, so it is renewed for the next one.
        definitions.DataLen = sizeof def;
    }
    return choices;
}

QStringList TParamForm::PayrollNodeChoices() const
{
    constexpr qint32 PayrollNodeKind = 6;
    QStringList choices;
    try {
        TCom dictionary;
        dictionary.SelectYearEndScope();
        for (const auto& [name, id] : dictionary.ListTreeNames(PayrollNodeKind))
            choices << QString::number(id).leftJustified(10) + QStringLiteral(" - ") + name;
    } catch (const Exception&) {
        // A company without the payroll dictionary offers no node.
    }
    return choices;
}

void TParamForm::PickUser()
{
    int32_t id = -1;
    if (!SelectUserOrGroup(id) || id < 0)
        return;
    // The number is padded to three digits, 7 becoming "007", as in the "[user.007]" headers. A
    // cancelled choice has returned already and leaves both the number and the name as they were.
    SioFelh->SetText(QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')));
    SioFelh->SetPostScript(UsersNames().GetLogonName(id));
}

// man_ is null until the first call, and later calls return the same object. Use this method
// rather than the pointer wherever an earlier call is not certain.
TTopMan& TParamForm::Man()
{
    if (!man_)
        man_ = new TTopMan(this);
    return *man_;
}

// Returns the text for the value field, or an empty text when nothing was chosen. Each list is
// created at its first use and kept for the next one. chosen_ receives the record, so before every
// run it is zeroed and given the size of that list's record; a buffer of another record's size
// must not be passed on.
QString TParamForm::PickListValue(const QString& shown)
{
    // Called only for its effect: the branches below use man_ directly and need it to exist.
    Man();
    const int kind = description_.EditorKind;
    if (kind == 5 || kind == 9) {
        if (!accountList_) {
            accountList_ = new TFokszamok(this);
            accountList_->AllAccounts = true;
            accountList_->lista->AssignTopFile(man_->Szamla());
        }
        chosen_ = QByteArray(int(sizeof(schema::SZAMLA_Record)), '\0');
        if (!ChosenFrom(accountList_->lista, accountList_->lista, chosen_.data()))
            return {};
        const QString account = CodeText(reinterpret_cast<const schema::SZAMLA_Record*>(chosen_.constData())->kod);
        // Kind 5 takes the code at full width, while kind 9 trims it and adds brackets: "381"
        // becomes "381 ()".
        return kind == 5 ? account : account.trimmed() + QStringLiteral(" ()");
    }
    if (kind == 6 || kind == 13) {
        if (!articleList_)
            articleList_ = new TCikkLista(this, *man_);
        chosen_ = QByteArray(int(sizeof(schema::CTORZS_Record)), '\0');
        // Here the list form itself is executed and its lista only carries the exit code; the
        // other branches execute lista directly.
        if (!ChosenFrom(articleList_, articleList_->lista, chosen_.data()))
            return {};
        const QString article = CodeText(reinterpret_cast<const schema::CTORZS_Record*>(chosen_.constData())->ckod);
        // As with the accounts, but without a blank before the brackets: for kind 13 "A100"
        // becomes "A100()".
        return kind == 6 ? article : article.trimmed() + QStringLiteral("()");
    }
    if (kind == 7 || kind == 11) {
        if (!codeList_) {
            codeList_ = new TKontirLis(this);
            codeList_->lista->AssignTopFile(man_->Mozgas());
        }
        chosen_ = QByteArray(int(sizeof(schema::MOZGAS_Record)), '\0');
        if (!ChosenFrom(codeList_->lista, codeList_->lista, chosen_.data()))
            return {};
        schema::MOZGAS_Record code{};
        // The code in this record is a number and not characters, so the bytes are copied into a
        // real record instead of being read through a cast pointer.
        std::memcpy(&code, chosen_.constData(), sizeof code);
        const QString number = QString::number(code.kod);
        if (kind == 11)
            return number;
        // A kind 7 value is put together in two picks: with an empty field 12 gives "12/", and
        // picking 34 after that gives "12/34". Kind 11 has returned above with the bare number.
        return shown.trimmed().isEmpty() ? number + u'/' : shown.trimmed() + number;
    }
    if (!partnerList_) {
        partnerList_ = new TUgyfLis(this);
        partnerList_->lista->AssignTopFile(man_->Ugyfel());
    }
    chosen_ = QByteArray(int(sizeof(schema::UGYFEL_Record)), '\0');
    if (!ChosenFrom(partnerList_->lista, partnerList_->lista, chosen_.data()))
        return {};
    return CodeText(reinterpret_cast<const schema::UGYFEL_Record*>(chosen_.constData())->kod);
}

// Changes only the value field. The tree and the file follow when the user presses the save
// button.
void TParamForm::XButtonClick()
{
    QString chosen;
    switch (description_.EditorKind) {
    case 2: {
        const QString filter = description_.Choices.join(u'|');
        const QString path = QFileDialog::getOpenFileName(this, XButton->text(), folder_ + u'/' + filter, filter);
        // The value gets the file's name without its folder.
        chosen = path.isEmpty() ? QString() : QFileInfo(path).fileName();
        break;
    }
    case 16:
        chosen = QFileDialog::getExistingDirectory(this, XButton->text(), SioType1->Text().trimmed());
        break;
    case 19: {
        // The value holds the colour as a number, converted on the way in and back on the way out.
        // A text that is no number opens the dialog at the colour stored as 0, and a cancelled
        // dialog returns an invalid colour, which ends as no choice.
        const QColor color = QColorDialog::getColor(ColorOfStored(SioType1->Text().trimmed().toInt()), this);
        chosen = color.isValid() ? QString::number(StoredColorOf(color)) : QString();
        break;
    }
    default:
        if (!IsPickListKind(description_.EditorKind))
            return;
        chosen = PickListValue(SioType1->Text());
        break;
    }
    // Only a choice counts; a closed dialog leaves the value.
    if (!chosen.isEmpty())
        SioType1->SetText(chosen);
}

// Returns false when no line is selected, when the two passwords differ or when the file cannot be
// written; in each case the line keeps its old text.
bool TParamForm::SaveValue()
{
    const int s = CurrentSection();
    const int l = CurrentLine();
    if (s < 0 || l == NoLine)
        return false;
    QString value;
    if (description_.EditorKind == 8) {
        QStringList flags;
        for (QCheckBox* box : BizTipBox)
            flags << (box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // With the commas between them, the flag of type n stands at position 2n, which is where
        // ShowValuePanel reads it. If only types 0 and 2 are ticked, the value begins "1,0,1,0".
        value = flags.join(u',');
    } else if (description_.EditorKind == 20) {
        if (SioPasw1->Text() != SioPasw2->Text()) {
            PrfStd().Alert(QStringLiteral("rsPasswError=Hibás jelszó"), QString(), true);
            return false;
        }
        value = EncodeSecret(SioPasw1->Text());
    } else if (description_.EditorKind == 21) {
        value = GroupBox5->Value();
    } else if (description_.EditorKind == 14) {
        value = SioFelh->Text().trimmed() + u'/' + SioBtip->Text().trimmed() + u'/'
                + TPrfStdDates::DatumToStr(SioDat->GetDate());
    } else {
        value = SioType1->Text().trimmed();
    }
    TParamTreeSection& section = tree_.Sections[size_t(s)];
    TParamTreeLine& line = section.Lines[size_t(l)];
    const qsizetype equals = line.Text.indexOf(u'=');
    const QString previous = line.Text;
    // The key with its padding and the "=" stays as it was: "abc       =5" with the new value 7
    // becomes "abc       =7". A list item or a text without "=" is replaced whole. The line's
    // comment and the kept lines after it are not touched.
    line.Text = section.List || equals < 0 ? value : line.Text.left(equals + 1) + value;
    // The item's text is changed only after a successful write, so putting the old text back here
    // leaves item and tree_ in agreement.
    if (!WriteFile()) {
        line.Text = previous;
        return false;
    }
    // No index has moved, so changing this one item is enough. A rebuild would move the selection
    // to the root and close the panel.
    IniTree->currentItem()->setText(0, line.Text);
    return true;
}

// Writes all of tree_, not just the latest change. Sections and numbered lines that were added in
// memory only therefore reach the file with the next successful write, whichever method asks for
// it.
bool TParamForm::WriteFile()
{
    QByteArray bytes;
    for (const QByteArray& line : ParamFileTreeLines(tree_))
        bytes += line + "\r\n";
    // QSaveFile collects the bytes in a temporary file and replaces the real one at commit(). If
    // opening, writing or committing fails, the file on disk keeps its former content, and a
    // partial write counts as a failure.
    QSaveFile file(FilePath());
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    PrfStd().Alert(QStringLiteral("rsIoError=Állomány írás/olvasás hiba!"),
                   FilePath() + QStringLiteral(" (") + QString::number(int(file.error())) + u')', true);
    return false;
}

void TParamForm::Select(int section, int line)
{
    // Hidden sections have no item: the section's item is found by its index.
    QTreeWidgetItem* root = IniTree->topLevelItem(0);
    QTreeWidgetItem* item = nullptr;
    // Section indexes ascend under the root, so the first item at or above the wanted index is the
    // section itself or, if that one is not shown, the next shown one. With sections 0, 2 and 5 in
    // the tree, asking for 3 selects 5.
    for (int c = 0; c < root->childCount() && item == nullptr; ++c)
        if (root->child(c)->data(0, SectionRole).toInt() >= section)
            item = root->child(c);
    // Nothing is shown at or after the wanted section, so the last shown one is taken, but only
    // when a header was asked for.
    if (item == nullptr && line == NoLine && root->childCount() > 0)
        item = root->child(root->childCount() - 1);
    // child() returns null for an index that does not exist, and then the selection stays where it
    // is.
    if (item && line != NoLine)
        item = item->child(line);
    if (item)
        IniTree->setCurrentItem(item);
}

void TParamForm::NewUserSection()
{
    int32_t id = -1;
    if (!SelectUserOrGroup(id) || id < 0)
        return;
    const QString header = QStringLiteral("[user.%1]").arg(id, 3, 10, QLatin1Char('0'));
    // The new section is in memory only; it reaches the file with the next write.
    tree_.Sections.push_back({{header, QString()}, false, {}, {}});
    auto* item = new QTreeWidgetItem(IniTree->topLevelItem(0), {header});
    // The section was appended to the end of tree_ and its item to the end of the root, so the
    // other indexes still hold and no rebuild is needed.
    item->setData(0, SectionRole, int(tree_.Sections.size()) - 1);
    item->setData(0, LineRole, NoLine);
    IniTree->setCurrentItem(item);
}

void TParamForm::NewUserParam()
{
    // The action is enabled only while a user section or one of its lines is selected, so the
    // dialog opens with a section for AddLine to work on.
    if (!MnuNewUserParam->isEnabled())
        return;
    TParamAddForm add(this, IniTree);
    ShowModalScripted(&add);
}

bool TParamForm::AddLine(const QString& text)
{
    const int s = CurrentSection();
    if (s < 0)
        return false;
    TParamTreeSection& section = tree_.Sections[size_t(s)];
    const qsizetype equals = text.indexOf(u'=');
    // The value the section holds for the key already, as the panel shows it.
    QString value;
    // The first 10 characters are the key. If the section holds "abc       =5" and "abc       =1"
    // is picked, the new line is "abc       =5": the value comes from the first line here with
    // that key, not from the picked one. Without such a line the value stays empty.
    for (const TParamTreeLine& line : section.Lines)
        if (line.Text.startsWith(text.left(10))) {
            value = section.List ? line.Text : ValueOf(line.Text);
            break;
        }
    // The whole tree is copied because an insertion can also affect where kept lines stand.
    // Putting the copy back may replace the sections themselves, so the reference above must not
    // be used after that.
    const TParamFileTree before = tree_;
    InsertParamLine(section, section.Lines.size(), {equals < 0 ? value : text.left(equals + 1) + value, QString()});
    if (!WriteFile()) {
        tree_ = before;
        return false;
    }
    FillTree();
    // FillTree has moved the selection to the root. Going back into this section is what lets the
    // dialog add again: the next AddLine would otherwise find no section and return false.
    Select(s, int(tree_.Sections[size_t(s)].Lines.size()) - 1);
    return true;
}

void TParamForm::NewListSection()
{
    QString name;
    if (!AskText(QStringLiteral("Új fejezet"), QStringLiteral("Fejezet név:"), name) || name.trimmed().isEmpty())
        return;
    // The name is cut before the brackets go on, so the header is at most 52 characters long.
    const QString header = u'[' + name.trimmed().left(ListSectionNameLength) + u']';
    // The section is marked as a list and its EndKept stays false, so the writer adds the closing
    // "[END]" itself. Like a new user section, it is not written yet.
    tree_.Sections.push_back({{header, QString()}, true, {}, {}});
    FillTree();
    Select(int(tree_.Sections.size()) - 1, NoLine);
}

void TParamForm::NewListItem()
{
    const int s = CurrentSection();
    if (s < 0 || !tree_.Sections[size_t(s)].List)
        return;
    const TParamFileTree before = tree_;
    // The empty item is written to the file at once, unlike a new section, and then selected so
    // that it can be given its text.
    InsertParamLine(tree_.Sections[size_t(s)], tree_.Sections[size_t(s)].Lines.size(), {});
    if (!WriteFile()) {
        tree_ = before;
        return;
    }
    FillTree();
    Select(s, int(tree_.Sections[size_t(s)].Lines.size()) - 1);
}

bool TParamForm::FindNode(const QString& text, bool down)
{
    if (text.isEmpty())
        return false;
    // The iterator visits a parent before its children, so the vector has the order seen on screen
    // and searching up or down is a step backwards or forwards in it.
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(IniTree); *it; ++it)
        nodes.push_back(*it);
    const auto at = std::find(nodes.begin(), nodes.end(), IniTree->currentItem());
    // If there is no current item, the search starts just outside the list, so that the first step
    // lands on the first node going down or on the last one going up.
    const int current = at == nodes.end() ? (down ? -1 : int(nodes.size())) : int(at - nodes.begin());
    // The current item itself is skipped, so repeating the search moves on to the next match. It
    // stops at either end without starting over, and the dialog then beeps.
    for (int i = current + (down ? 1 : -1); i >= 0 && i < int(nodes.size()); i += down ? 1 : -1)
        if (nodes[size_t(i)]->text(0).contains(text, Qt::CaseSensitive)) {
            IniTree->setCurrentItem(nodes[size_t(i)]);
            IniTree->scrollToItem(nodes[size_t(i)]);
            return true;
        }
    return false;
}

void TParamForm::ShowFindDialog()
{
    // The dialog is built once and its close button only hides it, so the text and the direction
    // are still there next time. It is shown without blocking, so the tree can be used meanwhile.
    if (!findDialog_) {
        findDialog_ = new QDialog(this);
        findDialog_->setWindowTitle(QStringLiteral("Keresés"));
        findText_ = new QLineEdit(findDialog_);
        // This button needs no member: the two share a parent, so Qt keeps just one of them
        // checked, and findDown_ alone tells the direction.
        auto* up = new QRadioButton(QStringLiteral("&Fel"), findDialog_);
        findDown_ = new QRadioButton(QStringLiteral("&Le"), findDialog_);
        findDown_->setChecked(true);
        auto* find = new QPushButton(QStringLiteral("&Keresés"), findDialog_);
        find->setDefault(true);
        auto* close = new QPushButton(QStringLiteral("&Bezár"), findDialog_);
        auto* row = new QHBoxLayout;
        row->addWidget(up);
        row->addWidget(findDown_);
        row->addStretch();
        row->addWidget(find);
        row->addWidget(close);
        auto* layout = new QVBoxLayout(findDialog_);
        layout->addWidget(findText_);
        layout->addLayout(row);
        connect(find, &QPushButton::clicked, findDialog_, [this] {
            if (!FindNode(findText_->text(), findDown_->isChecked()))
                MessageBeep();
        });
        connect(close, &QPushButton::clicked, findDialog_, &QDialog::hide);
    }
    findDialog_->show();
    findDialog_->activateWindow();
    findText_->setFocus();
    findText_->selectAll();
}

void TParamForm::NewNumberedLine()
{
    const int s = CurrentSection();
    const int l = CurrentLine();
    if (s < 0 || l == NoLine || !description_.Numbered)
        return;
    TParamTreeSection& section = tree_.Sections[size_t(s)];
    // The name of the series is the key without its trailing blanks and digits: "wszmaszk12" gives
    // "wszmaszk".
    QString base = section.Lines[size_t(l)].Text.left(10);
    while (!base.isEmpty() && (base.back() == u' ' || base.back().isDigit()))
        base.chop(1);
    // Finds the end of the unbroken run of lines that begin with this name, so the new line
    // follows the whole series even if one from its middle is selected.
    int last = l;
    while (last + 1 < int(section.Lines.size()) && section.Lines[size_t(last) + 1].Text.startsWith(base))
        ++last;
    // The number comes from the last line of the run: after wszmaszk12 comes wszmaszk13. A key
    // without digits reads as 0, so its successor gets 1.
    const int number = section.Lines[size_t(last)].Text.left(10).mid(base.size()).trimmed().toInt();
    // The key is padded to 10 characters before the "=", the form in which ParamLineKey and
    // AddLine compare keys.
    const QString key = (base + QString::number(number + 1)).leftJustified(10) + u'=';
    // Nothing is written here; the line goes into the file when its value, or any other change, is
    // saved.
    InsertParamLine(section, size_t(last) + 1, TParamTreeLine{key, QStringLiteral("|")});
    FillTree();
    Select(s, last + 1);
}

void TParamForm::DeleteNode()
{
    const int s = CurrentSection();
    const int l = CurrentLine();
    if (s < 0 || !MnuDelete->isEnabled())
        return;
    // Removing a line or a section also has to rearrange the kept lines around it, so a failed
    // write is undone by putting the whole tree back.
    const TParamFileTree before = tree_;
    if (l == NoLine) {
        RemoveParamSection(tree_, size_t(s));
    } else {
        RemoveParamLine(tree_.Sections[size_t(s)], size_t(l));
    }
    if (!WriteFile()) {
        tree_ = before;
        return;
    }
    FillTree();
    // Selects a header in either case. After the last of three sections has left tree_, index 2 is
    // lowered to 1; if no section remains, the index is -1, nothing is found and the root stays
    // selected.
    Select(std::min(s, int(tree_.Sections.size()) - 1), NoLine);
}

void TParamForm::EditAsText()
{
    // The text editor gets this form's parent and not the form itself: close() below deletes the
    // form, and a child window would be deleted with it.
    auto* text = new TIniEditForm(parentWidget());
    text->SetFileName(FilePath());
    text->show();
    close();
}
