/*
 * Shows the program's settings on five tabs and gives back an edited set. FillFrom puts a
 * TKovaSettings into copy_ and the controls, Built reads the controls over copy_, and
 * ExecuteOptionsDialog stores that on OK. The tree's look and the status styles go into copy_ at
 * once, as the preview and the status switch read them from there; the other values stay in their
 * controls until Built. filling_ mutes the change handlers while code sets controls. The combo
 * histories go their own way through the registry, read by the constructor and written by the
 * destructor.
 */
#include "tools/kova/setup/TfrmOptions.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaTreeRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/setup/KovaAreaFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::setup {

namespace {

// The position here is also the index into StatusStyles, by way of the cbStatus index, so
// reordering the texts would attach the styles to other states.
const QStringList StatusTexts{QStringLiteral("Aktív"),     QStringLiteral("Törölt"),
                              QStringLiteral("Lezárt"),    QStringLiteral("Megoldott"),
                              QStringLiteral("Újraaktivált"), QStringLiteral("Újranyitott")};
constexpr int HighGroupHeight = 30;
// Kept as text because it goes straight into the size field when the entry there reads as 0.
const QString DefaultFontSize = QStringLiteral("8");

// A colour box: the standard colours, and the one set when it is none of them.
QComboBox* NewColorBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    const Qt::GlobalColor colors[] = {Qt::black,    Qt::darkRed,  Qt::darkGreen, Qt::darkYellow, Qt::darkBlue,
                                      Qt::darkMagenta, Qt::darkCyan, Qt::gray,     Qt::darkGray,   Qt::red,
                                      Qt::green,    Qt::yellow,   Qt::blue,      Qt::magenta,    Qt::cyan,
                                      Qt::white};
    for (const Qt::GlobalColor global : colors) {
        const QColor color(global);
        QPixmap swatch(16, 12);
        swatch.fill(color);
        // The colour itself is the item data: SetBoxColor searches by it and BoxColor reads it
        // back. The caption is just its "#rrggbb" name.
        box->addItem(QIcon(swatch), color.name(), color);
    }
    return box;
}

// A colour outside the standard ones is appended and chosen, so a stored colour survives opening
// and closing the dialog. Setting it again finds the appended entry instead of adding a second.
void SetBoxColor(QComboBox* box, const QColor& color)
{
    int index = box->findData(color);
    if (index < 0) {
        QPixmap swatch(16, 12);
        swatch.fill(color);
        box->addItem(QIcon(swatch), color.name(), color);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

QColor BoxColor(const QComboBox* box)
{
    // With nothing chosen this is an invalid QColor, as the item data is then empty.
    return box->currentData().value<QColor>();
}

// Keeps the first AreaNotesLength characters; a shorter text comes back unchanged.
QString CutShort(const QString& text)
{
    return text.left(AreaNotesLength);
}

// The preview's rows with the indentation band of nested rows.
class TPreviewDelegate : public QStyledItemDelegate {
public:
    // The tree becomes the parent and so the owner, which setItemDelegate alone would not make it.
    TPreviewDelegate(QTreeWidget* tree, const data::TKovaSettings& settings)
        : QStyledItemDelegate(tree), settings_(settings)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The row is painted first, so the band lands on top of it; the other way round the row's
        // background could cover the band.
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != 0 || !settings_.Bekezdes)
            return;
        // Counts the ancestors: in the preview a project has level 0 and gets no band, an area 1
        // and an event 2.
        int level = 0;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++level;
        if (level == 0)
            return;
        // sibling() gives an invalid index past the last row. Of three events, rows 0 and 1 have a
        // next one and row 2 has not.
        const bool nextOnSameLevel = index.sibling(index.row() + 1, 0).isValid();
        common::PaintIndentBand(*painter, option.rect, level, nextOnSameLevel, settings_,
                                option.palette.color(QPalette::Button));
    }

private:
    // A reference, not a copy: the dialog passes its copy_, so a changed option shows at the next
    // paint without a new delegate. The settings must outlive any painting.
    const data::TKovaSettings& settings_;
};

}  // namespace

// "cbServerName" gives "Items_cbServerName". The object name is thus part of the stored key, and
// renaming such a combo cuts it off from its saved history.
QString TfrmOptions::HistoryValueName(const QString& comboName)
{
    return QStringLiteral("Items_") + comboName;
}

TfrmOptions::TfrmOptions(common::TKovaCom& com, QWidget* parent) : QDialog(parent), com_(com)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Beállítások"));
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcOptions"));
    // The page functions create the controls that FillFrom, ReadHistories and the handlers use, so
    // the five of them must run before anything is filled.
    pages->addTab(GeneralPage(), QStringLiteral("Á&ltalános"));
    pages->addTab(DisplayPage(), QStringLiteral("&Megjelenítés"));
    pages->addTab(TextPage(), QStringLiteral("Szöveg"));
    pages->addTab(OtherPage(), QStringLiteral("&Egyéb"));
    pages->addTab(NotifyPage(), QStringLiteral("Értesítés"));

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    // Typed texts join the histories on Ok alone. The destructor writes the lists after Cancel as
    // well, but then without the new texts.
    connect(ok, &QPushButton::clicked, this, [this] {
        CompleteHistories();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    helpers::LoadKovaPlacement(this);
    FillFrom(com_.DM().Settings);
    // Comes after FillFrom, since it holds on to the text in each combo while adding the history
    // below it.
    ReadHistories();
    cbFontName_->addItems(QFontDatabase::families());
    // Adding items to an empty combo makes the first one current and puts it into the edit field,
    // so the font name set by FillFrom has to be set again.
    cbFontName_->setCurrentText(copy_.AlapBetuTipus);
}

// Runs after Ok and Cancel alike. The histories are read from the combos here, while the child
// widgets still exist; QWidget's destructor deletes them later.
TfrmOptions::~TfrmOptions()
{
    WriteHistories();
    helpers::SaveKovaPlacementOnDestroy(this);
}

void TfrmOptions::showEvent(QShowEvent* event)
{
    // Found by object name, since the tab widget is not kept in a member; the name must match the
    // one given in the constructor, or the null result is dereferenced.
    findChild<QTabWidget*>(QStringLiteral("pcOptions"))->setCurrentIndex(0);
    QDialog::showEvent(event);
}

QWidget* TfrmOptions::GeneralPage()
{
    auto* page = new QWidget;
    auto history = [page](const char* name) {
        auto* combo = new QComboBox(page);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        // Enter in the field does not add the text to the list; CompleteHistories does that on Ok,
        // so texts abandoned by Cancel are not remembered.
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    };
    auto edit = [page](const char* name) {
        auto* line = new QLineEdit(page);
        line->setObjectName(QString::fromLatin1(name));
        return line;
    };
    auto browse = [page](const char* name) {
        auto* button = new QPushButton(QStringLiteral("..."), page);
        button->setObjectName(QString::fromLatin1(name));
        // Otherwise this button would become the default while it has the focus, and Enter would
        // open the file choice instead of pressing Ok.
        button->setAutoDefault(false);
        button->setFixedWidth(28);
        return button;
    };
    auto withButton = [page](QWidget* field, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        return row;
    };

    auto* database = new QGroupBox(QStringLiteral("Adatbázis"), page);
    auto* dbForm = new QFormLayout(database);
    cbServerName_ = history("cbServerName");
    cbDataSource_ = history("cbDataSource");
    cbProgramSource_ = history("cbProgramSource");
    dbForm->addRow(QStringLiteral("Adatbázis-&szerver:"), cbServerName_);
    dbForm->addRow(QStringLiteral("&Adatkönyvtár-forrás:"), cbDataSource_);
    dbForm->addRow(QStringLiteral("P&rogramkönyvtár-forrás:"), cbProgramSource_);

    auto* notify = new QGroupBox(QStringLiteral("Értesítések"), page);
    auto* notifyForm = new QFormLayout(notify);
    edMailServer_ = edit("edMailServer");
    edSmtpPort_ = edit("edSmtpPort");
    edMailBox_ = edit("edMailBox");
    seTimeout_ = new QSpinBox(page);
    seTimeout_->setObjectName(QStringLiteral("seTimeout"));
    // setValue clamps to the range, so a stored Timeout of 250 shows as 100 and is kept as 100 on
    // Ok.
    seTimeout_->setRange(0, 100);
    edSender_ = edit("edSender");
    cbMailNotify_ = history("cbMailNotify");
    QPushButton* mailTemplate = browse("btnMailTemplate");
    notifyForm->addRow(QStringLiteral("&Levelezőszerver:"), edMailServer_);
    notifyForm->addRow(QStringLiteral("SMTP port:"), edSmtpPort_);
    notifyForm->addRow(QStringLiteral("Postafiók neve:"), edMailBox_);
    notifyForm->addRow(QStringLiteral("Timeout:"), seTimeout_);
    notifyForm->addRow(QStringLiteral("Feladó:"), edSender_);
    notifyForm->addRow(QStringLiteral("Levélsablon:"), withButton(cbMailNotify_, mailTemplate));
    connect(mailTemplate, &QPushButton::clicked, this, [this] {
        const QString file = helpers::PromptOpenFile(cbMailNotify_->currentText(), QStringLiteral("Minden állomány (*)"));
        // An empty result leaves the template as it was.
        if (!file.isEmpty())
            cbMailNotify_->setCurrentText(file);
    });

    auto* files = new QGroupBox(page);
    auto* filesForm = new QFormLayout(files);
    edFilesFolder_ = edit("edFilesFolder");
    edWorksheet_ = edit("edWorksheet");
    QPushButton* folder = browse("btnFilesFolder");
    QPushButton* worksheet = browse("btnWorksheet");
    // Captured by value below, as the click comes long after this function has returned.
    const QString folderCaption = QStringLiteral("Kapcsolt állományok:");
    filesForm->addRow(folderCaption, withButton(edFilesFolder_, folder));
    filesForm->addRow(QStringLiteral("Munkalap sablon:"), withButton(edWorksheet_, worksheet));
    connect(folder, &QPushButton::clicked, this, [this, folderCaption] {
        // Starts from the present folder and is written back only when SelectFolder returns true.
        QString chosen = edFilesFolder_->text();
        if (PrfStd().SelectFolder(folderCaption, QString(), chosen))
            edFilesFolder_->setText(chosen);
    });
    connect(worksheet, &QPushButton::clicked, this, [this] {
        edWorksheet_->setText(helpers::PromptOpenFile(edWorksheet_->text(), QStringLiteral("MS Word állományok (*.doc)")));
    });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(database);
    layout->addWidget(notify);
    layout->addWidget(files);
    layout->addStretch();
    return page;
}

QWidget* TfrmOptions::DisplayPage()
{
    auto* page = new QWidget;
    // The preview flag marks the boxes that change the look of the sample tree. The others get no
    // handler here: the status boxes are connected further down, and cbChronological is simply
    // read by Built.
    auto check = [page, this](const char* name, const QString& caption, bool preview) {
        auto* box = new QCheckBox(caption, page);
        box->setObjectName(QString::fromLatin1(name));
        if (preview)
            connect(box, &QCheckBox::toggled, this, &TfrmOptions::PreviewChanged);
        return box;
    };
    auto* views = new QGroupBox(QStringLiteral("&Nézetek"), page);
    cbHighGroups_ = check("cbHighGroups", QStringLiteral("Magas csoportok"), true);
    cbIndent_ = check("cbIndent", QStringLiteral("Bekezdés"), true);
    cbHorzLines_ = check("cbHorzLines", QStringLiteral("Vízszintes vonalak"), true);
    cbVertLines_ = check("cbVertLines", QStringLiteral("Függőleges vonalak"), true);
    cbSolidLines_ = check("cbSolidLines", QStringLiteral("Folytonos vonalak"), true);
    cbHottrack_ = check("cbHottrack", QStringLiteral("Hottrack"), true);
    clbLineColor_ = NewColorBox(page, "clbLineColor");
    clbBackColor_ = NewColorBox(page, "clbBackColor");
    // Connected after NewColorBox has filled the boxes, so the first insert, which makes entry 0
    // current, does not reach PreviewChanged before the other controls exist.
    for (QComboBox* box : {clbLineColor_, clbBackColor_})
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmOptions::PreviewChanged);
    tvPreview_ = new QTreeWidget(page);
    tvPreview_->setObjectName(QStringLiteral("tvPreview"));
    tvPreview_->setHeaderLabels({QStringLiteral("Megnevezés")});
    // The delegate gets copy_, not the program's own settings, so the preview shows unsaved
    // choices and Cancel has nothing to undo.
    tvPreview_->setItemDelegate(new TPreviewDelegate(tvPreview_, copy_));
    auto* viewsForm = new QFormLayout;
    for (QCheckBox* box : {cbHighGroups_, cbIndent_, cbHorzLines_, cbVertLines_, cbSolidLines_})
        viewsForm->addRow(box);
    viewsForm->addRow(QStringLiteral("Vonalszín:"), clbLineColor_);
    viewsForm->addRow(QStringLiteral("Háttérszín:"), clbBackColor_);
    viewsForm->addRow(cbHottrack_);
    auto* viewsLayout = new QHBoxLayout(views);
    viewsLayout->addLayout(viewsForm);
    viewsLayout->addWidget(tvPreview_, 1);

    auto* other = new QGroupBox(QStringLiteral("Egyé&b"), page);
    cbChronological_ = check("cbChronological", QStringLiteral("Időrendben növekvő megjelenítés"), false);
    clbOverdue_ = NewColorBox(page, "clbOverdue");
    auto* otherForm = new QFormLayout(other);
    otherForm->addRow(cbChronological_);
    otherForm->addRow(QStringLiteral("Lejárt határidejű események:"), clbOverdue_);

    auto* status = new QGroupBox(QStringLiteral("E&seményállapot"), page);
    cbStatus_ = new QComboBox(page);
    cbStatus_->setObjectName(QStringLiteral("cbStatus"));
    cbStatus_->addItems(StatusTexts);
    cbBold_ = check("cbBold", QStringLiteral("Félkövér"), false);
    cbItalic_ = check("cbItalic", QStringLiteral("Dőlt"), false);
    cbUnderline_ = check("cbUnderline", QStringLiteral("Aláhúzott"), false);
    cbStrikeOut_ = check("cbStrikeOut", QStringLiteral("Áthúzott"), false);
    clbFontColor_ = NewColorBox(page, "clbFontColor");
    lbSample_ = new QLabel(QStringLiteral("Példaesemény"), page);
    lbSample_->setObjectName(QStringLiteral("lbSample"));
    // Any one of these changes stores the whole style of the shown state, not just the one
    // property.
    for (QCheckBox* box : {cbBold_, cbItalic_, cbUnderline_, cbStrikeOut_})
        connect(box, &QCheckBox::toggled, this, &TfrmOptions::StoreStatusStyle);
    connect(clbFontColor_, &QComboBox::currentIndexChanged, this, &TfrmOptions::StoreStatusStyle);
    // Must come after addItems and after the style controls are made: the first insert selects
    // entry 0, and ShowStatusStyle would then touch controls not yet created.
    connect(cbStatus_, &QComboBox::currentIndexChanged, this, &TfrmOptions::ShowStatusStyle);
    auto* statusForm = new QFormLayout(status);
    statusForm->addRow(QStringLiteral("Státusz:"), cbStatus_);
    for (QCheckBox* box : {cbBold_, cbItalic_, cbUnderline_, cbStrikeOut_})
        statusForm->addRow(box);
    statusForm->addRow(QStringLiteral("Betűszín:"), clbFontColor_);
    statusForm->addRow(lbSample_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(views, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(other);
    lower->addWidget(status);
    layout->addLayout(lower);
    return page;
}

QWidget* TfrmOptions::TextPage()
{
    auto* page = new QWidget;
    auto* font = new QGroupBox(QStringLiteral("Alapértelmezett betűkészlet"), page);
    cbFontName_ = new QComboBox(page);
    cbFontName_->setObjectName(QStringLiteral("cbFontName"));
    // A font this screen lacks stays the setting.
    cbFontName_->setEditable(true);
    cbFontName_->setInsertPolicy(QComboBox::NoInsert);
    edFontSize_ = new QLineEdit(page);
    edFontSize_->setObjectName(QStringLiteral("edFontSize"));
    // Runs on Enter or when the focus leaves. toInt gives 0 for text that is no number, so "abc",
    // "0" and an empty field all turn into "8".
    connect(edFontSize_, &QLineEdit::editingFinished, this, [this] {
        if (edFontSize_->text().trimmed().toInt() == 0)
            edFontSize_->setText(DefaultFontSize);
    });
    auto* fontForm = new QFormLayout(font);
    fontForm->addRow(QStringLiteral("&Betűtípus:"), cbFontName_);
    fontForm->addRow(QStringLiteral("Mé&ret:"), edFontSize_);

    auto* templates = new QGroupBox(QStringLiteral("Sablonok"), page);
    edUrge_ = new QLineEdit(page);
    edUrge_->setObjectName(QStringLiteral("edUrge"));
    // The same limit that CutShort applies in Built, so here the user sees the end of the room
    // while typing.
    edUrge_->setMaxLength(AreaNotesLength);
    lbSubjects_ = new QListWidget(page);
    lbSubjects_->setObjectName(QStringLiteral("lbSubjects"));
    auto button = [page](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button("btnNewSubject", QStringLiteral("Új"));
    add->setShortcut(QKeySequence(Qt::Key_F1));
    btnModifySubject_ = button("btnModifySubject", QStringLiteral("Módosítás"));
    btnModifySubject_->setShortcut(QKeySequence(Qt::Key_F2));
    btnDeleteSubject_ = button("btnDeleteSubject", QStringLiteral("Törlés"));
    QPushButton* own = button("btnOwnSubjects", QStringLiteral("Egyé&ni..."));
    connect(add, &QPushButton::clicked, this, &TfrmOptions::AddSubject);
    connect(btnModifySubject_, &QPushButton::clicked, this, &TfrmOptions::ModifySubject);
    // A double click takes the same way as the button; the click has selected the row by then,
    // which ModifySubject asks for.
    connect(lbSubjects_, &QListWidget::itemDoubleClicked, this, &TfrmOptions::ModifySubject);
    connect(btnDeleteSubject_, &QPushButton::clicked, this, &TfrmOptions::DeleteSubject);
    connect(lbSubjects_, &QListWidget::itemSelectionChanged, this, &TfrmOptions::UpdateSubjectButtons);
    connect(own, &QPushButton::clicked, this, [this] {
        // The hook may be unset, and calling an empty std::function throws; the button then does
        // nothing.
        if (com_.Windows.RunSubjectsDialog)
            com_.Windows.RunSubjectsDialog(com_.DM().CurrentUserID);
    });
    auto* subjectButtons = new QVBoxLayout;
    for (QPushButton* b : {add, btnModifySubject_, btnDeleteSubject_, own})
        subjectButtons->addWidget(b);
    subjectButtons->addStretch();
    auto* subjects = new QHBoxLayout;
    subjects->addWidget(lbSubjects_, 1);
    subjects->addLayout(subjectButtons);
    auto* templatesForm = new QFormLayout(templates);
    templatesForm->addRow(QStringLiteral("&Sürgetés:"), edUrge_);
    templatesForm->addRow(QStringLiteral("Tárgy&ak:"), subjects);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(font);
    layout->addWidget(templates, 1);
    return page;
}

QWidget* TfrmOptions::OtherPage()
{
    auto* page = new QWidget;
    edDefaultAreas_ = new QLineEdit(page);
    edDefaultAreas_->setObjectName(QStringLiteral("edDefaultAreas"));
    auto* areas = new QPushButton(QStringLiteral("..."), page);
    areas->setObjectName(QStringLiteral("btnDefaultAreas"));
    areas->setAutoDefault(false);
    areas->setFixedWidth(28);
    connect(areas, &QPushButton::clicked, this, [this] {
        const QString file = helpers::PromptOpenFile(edDefaultAreas_->text(), AreaFileFilter);
        if (!file.isEmpty())
            edDefaultAreas_->setText(file);
    });
    cbCheckMessages_ = new QCheckBox(QStringLiteral("Üzenetek ellenőrzése"), page);
    cbCheckMessages_->setObjectName(QStringLiteral("cbCheckMessages"));
    seCheckMinutes_ = new QSpinBox(page);
    seCheckMinutes_->setObjectName(QStringLiteral("seCheckMinutes"));
    // As with the timeout, a stored number of minutes above 100 is shown and kept as 100.
    seCheckMinutes_->setRange(0, 100);
    edFieldCode_ = new QLineEdit(page);
    edFieldCode_->setObjectName(QStringLiteral("edFieldCode"));
    // The limit also cuts text set by code: "ABCD" from the settings shows as "ABC". That is why
    // Built takes this field without CutShort.
    edFieldCode_->setMaxLength(3);
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(edDefaultAreas_, 1);
    areaRow->addWidget(areas);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(cbCheckMessages_);
    checkRow->addWidget(seCheckMinutes_);
    checkRow->addWidget(new QLabel(QStringLiteral("perc"), page));
    checkRow->addStretch();
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Alapértelmezett területek:"), areaRow);
    form->addRow(checkRow);
    form->addRow(QStringLiteral("A \"Felelős\" felhasználói mező kódja:"), edFieldCode_);
    return page;
}

// These boxes have no handlers: FillFrom sets them and Built reads them, so a new box here needs a
// line in both.
QWidget* TfrmOptions::NotifyPage()
{
    auto* page = new QWidget;
    auto check = [page](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, page);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    cbNotifyOwner_ = check("cbNotifyOwner", QStringLiteral("&Tulajdonos felvétele az értesítendők listájába"));
    cbNotifyAssign_ = check("cbNotifyAssign", QStringLiteral("&Felelős felvétele az értesítendők listájába"));
    cbMailOnMessage_ = check("cbMailOnMessage", QStringLiteral("E-mail küldése üzenet felvételkor a címzettnek"));
    auto* layout = new QVBoxLayout(page);
    for (QCheckBox* box : {cbNotifyOwner_, cbNotifyAssign_, cbMailOnMessage_})
        layout->addWidget(box);
    layout->addStretch();
    return page;
}

// Loads the settings into copy_ and the controls, then draws the two parts that depend on copy_. A
// setting with a control needs its line here and in Built, or Ok would store the control's
// untouched value.
void TfrmOptions::FillFrom(const data::TKovaSettings& s)
{
    // Without this each toggled box would run PreviewChanged, which reads the controls back while
    // some still hold old values, writes them into copy_ and rebuilds the tree every time.
    filling_ = true;
    // The whole set is taken first, so values without a control are in copy_ for Built to pass on.
    copy_ = s;
    cbServerName_->setCurrentText(s.DBServer);
    cbDataSource_->setCurrentText(s.AdatForras);
    cbProgramSource_->setCurrentText(s.ProgramForras);
    edMailServer_->setText(s.LevelezoSzerver);
    edSmtpPort_->setText(s.SMTPPort);
    edMailBox_->setText(s.Postafiok);
    seTimeout_->setValue(s.Timeout);
    edSender_->setText(s.Felado);
    cbMailNotify_->setCurrentText(s.LevelSablon);
    edFilesFolder_->setText(s.KapcsoltFileMappa);
    edWorksheet_->setText(s.MunkalapSablon);
    cbHighGroups_->setChecked(s.MagasCsoportok);
    cbIndent_->setChecked(s.Bekezdes);
    cbHorzLines_->setChecked(s.VizszintesVonalak);
    cbVertLines_->setChecked(s.FuggolegesVonalak);
    cbSolidLines_->setChecked(s.FolytonosVoanalak);
    SetBoxColor(clbLineColor_, s.Vonalszin);
    SetBoxColor(clbBackColor_, s.Hatterszin);
    cbHottrack_->setChecked(s.Hottrack);
    cbChronological_->setChecked(s.IdorendiMegjelenites);
    SetBoxColor(clbOverdue_, s.LejartHataridoSzin);
    cbFontName_->setCurrentText(s.AlapBetuTipus);
    edFontSize_->setText(QString::number(s.AlapBetuMeret));
    edUrge_->setText(s.SurgetoSzoveg);
    // SkipEmptyParts drops the gaps: "a;;b;" gives the two subjects "a" and "b", and an empty
    // setting gives an empty list rather than one blank row.
    SetSubjects(s.Targyak.split(u';', Qt::SkipEmptyParts));
    edDefaultAreas_->setText(s.AlapertelmezettTeruletek);
    cbCheckMessages_->setChecked(s.UzenetEllenorzes);
    seCheckMinutes_->setValue(s.EllenorzesiIdo);
    edFieldCode_->setText(s.MezoFelelos);
    cbNotifyOwner_->setChecked(s.KuldesTulajdonosnak);
    cbNotifyAssign_->setChecked(s.KuldesFelelosnek);
    cbMailOnMessage_->setChecked(s.KuldesUzenetfelvetelkor);
    statusShown_ = 0;
    cbStatus_->setCurrentIndex(0);
    // Has to be off before ShowStatusStyle, which returns at once while it is on. Both calls are
    // made by hand because the signals that would lead to them were muted.
    filling_ = false;
    ShowStatusStyle();
    RebuildPreview();
}

// Changes nothing in the dialog, so PreviewChanged can call it in the middle of editing. The
// status styles are not read from the controls, which show one state at a time; StoreStatusStyle
// has already put them into copy_.
data::TKovaSettings TfrmOptions::Built() const
{
    // Lathatosag and what no control shows pass through from the copy.
    data::TKovaSettings s = copy_;
    s.DBServer = CutShort(cbServerName_->currentText());
    s.AdatForras = CutShort(cbDataSource_->currentText());
    s.ProgramForras = CutShort(cbProgramSource_->currentText());
    s.LevelezoSzerver = CutShort(edMailServer_->text());
    s.SMTPPort = CutShort(edSmtpPort_->text());
    s.Postafiok = CutShort(edMailBox_->text());
    s.Timeout = seTimeout_->value();
    s.Felado = CutShort(edSender_->text());
    s.LevelSablon = CutShort(cbMailNotify_->currentText());
    s.KapcsoltFileMappa = CutShort(edFilesFolder_->text());
    s.MunkalapSablon = CutShort(edWorksheet_->text());
    s.MagasCsoportok = cbHighGroups_->isChecked();
    s.Bekezdes = cbIndent_->isChecked();
    s.VizszintesVonalak = cbHorzLines_->isChecked();
    s.FuggolegesVonalak = cbVertLines_->isChecked();
    s.FolytonosVoanalak = cbSolidLines_->isChecked();
    s.Vonalszin = BoxColor(clbLineColor_);
    s.Hatterszin = BoxColor(clbBackColor_);
    s.Hottrack = cbHottrack_->isChecked();
    s.IdorendiMegjelenites = cbChronological_->isChecked();
    s.LejartHataridoSzin = BoxColor(clbOverdue_);
    s.AlapBetuTipus = CutShort(cbFontName_->currentText());
    s.AlapBetuMeret = edFontSize_->text().trimmed().toInt();
    s.SurgetoSzoveg = CutShort(edUrge_->text());
    // The subjects are kept whole: kova.ini holds the line at any length.
    s.Targyak = Subjects().join(u';');
    s.AlapertelmezettTeruletek = CutShort(edDefaultAreas_->text());
    s.UzenetEllenorzes = cbCheckMessages_->isChecked();
    s.EllenorzesiIdo = seCheckMinutes_->value();
    s.MezoFelelos = edFieldCode_->text();
    s.KuldesTulajdonosnak = cbNotifyOwner_->isChecked();
    s.KuldesFelelosnek = cbNotifyAssign_->isChecked();
    s.KuldesUzenetfelvetelkor = cbMailOnMessage_->isChecked();
    return s;
}

// Brings the style of the chosen state from copy_ into the controls. Nothing needs saving for the
// state left behind, as StoreStatusStyle has stored each change when it was made.
void TfrmOptions::ShowStatusStyle()
{
    if (filling_)
        return;
    // currentIndex is -1 when nothing is chosen; 0 keeps the array index valid.
    statusShown_ = std::max(cbStatus_->currentIndex(), 0);
    const data::TKovaStatusStyle& style = copy_.StatusStyles[size_t(statusShown_)];
    // style refers into copy_, and StoreStatusStyle writes there. Going from a bold state to an
    // underlined one, unmuted, the cleared bold box would store the still empty underline box into
    // the new state, and the line for underline would then read false.
    filling_ = true;
    cbBold_->setChecked(style.Felkover);
    cbItalic_->setChecked(style.Dolt);
    cbUnderline_->setChecked(style.Alahuzott);
    cbStrikeOut_->setChecked(style.Athuzott);
    SetBoxColor(clbFontColor_, style.BetuSzin);
    filling_ = false;
    UpdateSample();
}

// Writes to the state in statusShown_, the one the controls were last filled for. copy_ alone
// changes, so the program's settings stay as they are until Ok.
void TfrmOptions::StoreStatusStyle()
{
    if (filling_)
        return;
    data::TKovaStatusStyle& style = copy_.StatusStyles[size_t(statusShown_)];
    style.Felkover = cbBold_->isChecked();
    style.Dolt = cbItalic_->isChecked();
    style.Alahuzott = cbUnderline_->isChecked();
    style.Athuzott = cbStrikeOut_->isChecked();
    style.BetuSzin = BoxColor(clbFontColor_);
    UpdateSample();
}

void TfrmOptions::UpdateSample()
{
    // Starting from the label's own font and palette keeps its family, size and other colours. The
    // values come from the controls, so the callers set those first.
    QFont font = lbSample_->font();
    font.setBold(cbBold_->isChecked());
    font.setItalic(cbItalic_->isChecked());
    font.setUnderline(cbUnderline_->isChecked());
    font.setStrikeOut(cbStrikeOut_->isChecked());
    lbSample_->setFont(font);
    QPalette palette = lbSample_->palette();
    palette.setColor(QPalette::WindowText, BoxColor(clbFontColor_));
    lbSample_->setPalette(palette);
}

// Takes the controls' values by way of Built but moves just the eight that shape the tree into
// copy_, where the delegate and ApplyTreeAppearance read them. A new option of the tree's look
// needs its line here too, or the preview will not follow it.
void TfrmOptions::PreviewChanged()
{
    if (filling_)
        return;
    const data::TKovaSettings built = Built();
    copy_.MagasCsoportok = built.MagasCsoportok;
    copy_.Bekezdes = built.Bekezdes;
    copy_.VizszintesVonalak = built.VizszintesVonalak;
    copy_.FuggolegesVonalak = built.FuggolegesVonalak;
    copy_.FolytonosVoanalak = built.FolytonosVoanalak;
    copy_.Vonalszin = built.Vonalszin;
    copy_.Hatterszin = built.Hatterszin;
    copy_.Hottrack = built.Hottrack;
    RebuildPreview();
}

// Builds the sample anew: 4 projects with 3 areas each and 3 events in each area, so 4 + 12 + 36 =
// 52 rows.
void TfrmOptions::RebuildPreview()
{
    data::TKovaImages& images = com_.Caches().Images;
    tvPreview_->clear();
    for (int p = 0; p < 4; ++p) {
        auto* project = new QTreeWidgetItem(tvPreview_, {QStringLiteral("Projekt %1").arg(p)});
        project->setIcon(0, images.GetCustomIcon(0));
        // The hint is set on new items and not taken back anywhere; turning the option off works
        // because the tree is cleared and the items made again without it.
        if (copy_.MagasCsoportok)
            project->setSizeHint(0, QSize(0, HighGroupHeight));
        for (int a = 0; a < 3; ++a) {
            auto* area = new QTreeWidgetItem(project, {QStringLiteral("Terület %1").arg(a)});
            area->setIcon(0, images.GetCustomIcon(1));
            for (int r = 0; r < 3; ++r)
                (new QTreeWidgetItem(area, {QStringLiteral("Esemény %1").arg(r)}))->setIcon(0, images.GetCustomIcon(2));
        }
    }
    // Needs the items in place, since it opens what exists at the time; nested rows are the ones
    // that show the indentation band.
    tvPreview_->expandAll();
    common::ApplyTreeAppearance(tvPreview_, copy_);
    // The delegate's band depends on copy_, which the view knows nothing about, so a repaint is
    // asked for explicitly.
    tvPreview_->viewport()->update();
}

// The list widget is the sole store of the subjects while the dialog is open; editing and Built
// both start from here.
QStringList TfrmOptions::Subjects() const
{
    QStringList subjects;
    for (int i = 0; i < lbSubjects_->count(); ++i)
        subjects << lbSubjects_->item(i)->text();
    return subjects;
}

// Takes the list by value, as it sorts it in place. Sorting ignores case: "beta", "Alma" becomes
// "Alma", "beta".
void TfrmOptions::SetSubjects(QStringList subjects)
{
    subjects.sort(Qt::CaseInsensitive);
    lbSubjects_->clear();
    lbSubjects_->addItems(subjects);
    // The refill drops the selection, so Modify and Delete go off until a row is chosen again.
    UpdateSubjectButtons();
}

void TfrmOptions::UpdateSubjectButtons()
{
    // An item can be current without being selected, for instance after a deselecting click, so
    // both are asked.
    const bool selected = lbSubjects_->currentItem() != nullptr && lbSubjects_->currentItem()->isSelected();
    btnModifySubject_->setEnabled(selected);
    btnDeleteSubject_->setEnabled(selected);
}

// subject is the starting text and the result; on Cancel it is left unchanged and false comes
// back.
bool TfrmOptions::AskSubject(QString& subject)
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SubjectInput"));
    dialog.setWindowTitle(QStringLiteral("Tárgy"));
    dialog.setLabelText(QStringLiteral("Új érték"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(subject);
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    subject = dialog.textValue();
    return true;
}

void TfrmOptions::AddSubject()
{
    QString subject;
    // An empty text and one already listed are dropped silently. contains compares with case, so
    // "Alma" and "alma" can stand side by side.
    if (!AskSubject(subject) || subject.isEmpty() || Subjects().contains(subject))
        return;
    SetSubjects(Subjects() << subject);
}

void TfrmOptions::ModifySubject()
{
    QListWidgetItem* item = lbSubjects_->currentItem();
    // Asked again here because a double click arrives without going through the button's enabled
    // state.
    if (item == nullptr || !item->isSelected())
        return;
    const QString old = item->text();
    QString subject = old;
    // Ok without a change also ends here, since the old text is itself in the list.
    if (!AskSubject(subject) || subject.isEmpty() || Subjects().contains(subject))
        return;
    QStringList subjects = Subjects();
    // The place is looked up by text; SetSubjects then sorts, so the changed subject may move to
    // another row.
    subjects.replace(subjects.indexOf(old), subject);
    SetSubjects(subjects);
}

void TfrmOptions::DeleteSubject()
{
    QListWidgetItem* item = lbSubjects_->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    // Deleting a QListWidgetItem also takes it out of its list. The rest stays sorted, so no
    // refill is needed.
    delete item;
    UpdateSubjectButtons();
}

// Appends each typed text to its combo's list, unless it is empty or already there exactly. Called
// before accept(), so the destructor finds the full lists to write.
void TfrmOptions::CompleteHistories()
{
    for (QComboBox* combo : {cbServerName_, cbDataSource_, cbProgramSource_, cbMailNotify_}) {
        const QString text = combo->currentText();
        if (!text.isEmpty() && combo->findText(text, Qt::MatchExactly) < 0) {
            combo->addItem(text);
            combo->setCurrentText(text);
        }
    }
}

void TfrmOptions::ReadHistories()
{
    for (QComboBox* combo : {cbServerName_, cbDataSource_, cbProgramSource_, cbMailNotify_}) {
        // Kept and set back below: adding to an empty combo makes the first history entry current
        // and would replace the setting shown in the edit field.
        const QString text = combo->currentText();
        std::optional<QString> items;
        // The try stands inside the loop, so a failed read leaves that one combo without history
        // and the next ones are still read.
        try {
            items = helpers::KovaRegistry().ReadString(HistoryValueName(combo->objectName()));
        } catch (const Exception&) {
        }
        // Splitting an empty string would give one empty entry, hence the second test.
        if (items && !items->isEmpty())
            combo->addItems(items->split(QStringLiteral("\r\n")));
        combo->setCurrentText(text);
    }
}

// noexcept because the destructor calls it. A caught Exception is logged and ends the loop, so the
// combos after the failing one are not written this time.
void TfrmOptions::WriteHistories() noexcept
{
    try {
        for (QComboBox* combo : {cbServerName_, cbDataSource_, cbProgramSource_, cbMailNotify_}) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            // One value per combo, its entries joined by the same "\r\n" that ReadHistories splits
            // at.
            helpers::KovaRegistry().WriteString(HistoryValueName(combo->objectName()), items.join(QStringLiteral("\r\n")));
        }
    } catch (const Exception& error) {
        qWarning("A beállítások előzményei nem menthetők: %s", qPrintable(error.Message()));
    }
}

// Builds a new dialog for each call, so it starts from the present settings. They are replaced as
// a whole on OK and left alone otherwise; the dialog's destructor writes the histories on both
// ways out.
bool ExecuteOptionsDialog(common::TKovaCom& com)
{
    TfrmOptions dialog(com, com.FormOwner());
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    com.DM().Settings = dialog.Built();
    return true;
}

}  // namespace kova::setup
