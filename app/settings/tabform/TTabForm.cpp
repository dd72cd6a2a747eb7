#include "app/settings/tabform/TTabForm.h"

#include "app/settings/iniedit/TIniEditForm.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSaveFile>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int MaxTableName = 8;

QByteArray FileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += TPrfStdFields::AnsiToCwi(ToCp1250(line)) + "\r\n";
    return bytes;
}

// Written whole or not at all; false after the system's message.
bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    PrfStd().Alert(QStringLiteral("rsIoError=Állomány írás/olvasás hiba!"),
                   path + QStringLiteral(" (") + QString::number(int(file.error())) + u')', true);
    return false;
}

// "Cella lista": the numbered rows of the table; the chosen row's id.
bool ChooseCell(QWidget* owner, const TReportTable& table, QString& id)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Cella lista"));
    auto* list = new QTreeWidget(&dialog);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Cella"), QStringLiteral("Megnevezés")});
    for (const TTabRow& row : table.Rows)
        if (row.IsNumbered())
            new QTreeWidgetItem(list, {row.Id, row.Name});
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || !list->currentItem())
        return false;
    id = list->currentItem()->text(0);
    return true;
}

} // namespace

TTabForm::TTabForm(QWidget* owner, const QString& folder, const QString& fileName)
    : QDialog(owner), folder_(folder), fileName_(fileName)
{
    setObjectName(QStringLiteral("TabForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowTitle(folder_ + u'/' + fileName_);
    TabCaption = new QLineEdit(this);
    TabCaption->setObjectName(QStringLiteral("TabCaption"));
    TabGrid = new QTableWidget(0, 3, this);
    TabGrid->setObjectName(QStringLiteral("TabGrid"));
    TabGrid->setHorizontalHeaderLabels({QStringLiteral("Cella"), QStringLiteral("Megnevezés"), QStringLiteral("Képlet")});
    TabGrid->verticalHeader()->hide();
    TabGrid->setColumnWidth(ColId, 60);
    TabGrid->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    TabGrid->horizontalHeader()->setSectionResizeMode(ColFormula, QHeaderView::Stretch);
    TabGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* status = new QStatusBar(this);
    PositionPanel = new QLabel(status);
    ModifiedPanel = new QLabel(status);
    NameObjects({{PositionPanel, "PositionPanel"}, {ModifiedPanel, "ModifiedPanel"}});
    status->addWidget(PositionPanel);
    status->addWidget(ModifiedPanel, 1);
    auto* layout = new QVBoxLayout(this);
    BuildMenus(layout);
    layout->addWidget(TabCaption);
    layout->addWidget(TabGrid, 1);
    layout->addWidget(status);
    resize(760, 520);
    connect(TabCaption, &QLineEdit::textEdited, this, [this](const QString& text) {
        table_.Title = text;
        SetModified(true);
    });
    connect(TabGrid, &QTableWidget::cellChanged, this, &TTabForm::CellEdited);
    connect(TabGrid, &QTableWidget::currentCellChanged, this, &TTabForm::CurrentCellChanged);
    if (!LoadFormPlacement(this))
        CentreForm(this);
}

TTabForm::~TTabForm()
{
    SaveFormPlacement(this);
}

void TTabForm::BuildMenus(QLayout* layout)
{
    auto* menuBar = new QMenuBar(this);
    QMenu* functions = menuBar->addMenu(QStringLiteral("Funkciók"));
    functions->addAction(QStringLiteral("Új táblázat"), this, &TTabForm::NewTable);
    functions->addAction(QStringLiteral("Mentés"), this, &TTabForm::SaveTable);
    functions->addAction(QStringLiteral("Szerkesztés szövegként"), this, &TTabForm::EditAsText);
    functions->addAction(QStringLiteral("Cella lista"), QKeySequence(Qt::SHIFT | Qt::Key_F6), this, &TTabForm::CellList);
    functions->addAction(QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape), this, &QWidget::close);

    QMenu* edit = menuBar->addMenu(QStringLiteral("Szerkesztés"));
    const auto currentItem = [this] { return TabGrid->currentItem(); };
    QAction* cut = edit->addAction(QStringLiteral("Kivágás"), QKeySequence(Qt::SHIFT | Qt::Key_Delete), this, [=, this] {
        if (QTableWidgetItem* item = currentItem(); item && TabGrid->currentColumn() != ColId) {
            QApplication::clipboard()->setText(item->text());
            item->setText(QString());
        }
    });
    QAction* copy = edit->addAction(QStringLiteral("Másolás"), QKeySequence(Qt::CTRL | Qt::Key_Insert), this, [=] {
        if (QTableWidgetItem* item = currentItem())
            QApplication::clipboard()->setText(item->text());
    });
    QAction* paste = edit->addAction(QStringLiteral("Beillesztés"), QKeySequence(Qt::SHIFT | Qt::Key_Insert), this, [=, this] {
        if (QTableWidgetItem* item = currentItem(); item && TabGrid->currentColumn() != ColId)
            item->setText(QApplication::clipboard()->text().trimmed());
    });
    QAction* clear = edit->addAction(QStringLiteral("Törlés"), QKeySequence(Qt::Key_Delete), this, [=, this] {
        if (QTableWidgetItem* item = currentItem(); item && TabGrid->currentColumn() != ColId)
            item->setText(QString());
    });
    edit->addSeparator();
    QAction* line = edit->addAction(QStringLiteral("Új sor"), QKeySequence(Qt::Key_F1), this, &TTabForm::NewLine);
    QAction* separator = edit->addAction(QStringLiteral("Új elválasztó sor"), QKeySequence(Qt::SHIFT | Qt::Key_F1), this,
                                         &TTabForm::NewSeparator);
    QAction* chapter = edit->addAction(QStringLiteral("Új fejezet"), QKeySequence(Qt::CTRL | Qt::Key_F1), this,
                                       [this] { NewChapter(false); });
    QAction* pageBreak = edit->addAction(QStringLiteral("Új lapdobás sor"), this, [this] { NewChapter(true); });
    QAction* remove = edit->addAction(QStringLiteral("Sor törlés"), QKeySequence(Qt::Key_F3), this, &TTabForm::DeleteLine);
    QAction* undo = edit->addAction(QStringLiteral("Visszavonás"), QKeySequence(Qt::ALT | Qt::Key_Backspace), this,
                                    &TTabForm::Undo);
    TabGrid->addActions({cut, copy, paste, clear, line, separator, chapter, pageBreak, remove, undo});

    MnuSzurok = menuBar->addMenu(QStringLiteral("Szűrők"));
    MnuSzurok->setObjectName(QStringLiteral("MnuSzurok"));
    for (const auto& [caption, code] : {std::pair{"Tartozik", "/T"}, std::pair{"Követel", "/K"}, std::pair{"Dátum", "/D"},
                                        std::pair{"Stornó", "/S"}, std::pair{"Telephely", "/N"}})
        MnuSzurok->addAction(QString::fromUtf8(caption), this,
                             [this, text = QString::fromLatin1(code)] { InsertIntoFormula(text); });
    MnuSzurok->setEnabled(false);
    layout->setMenuBar(menuBar);
}

QString TTabForm::FilePath() const
{
    return folder_ + u'/' + fileName_;
}

void TTabForm::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        LoadTable();
    }
    QDialog::showEvent(event);
}

void TTabForm::LoadTable()
{
    QFile file(FilePath());
    QStringList lines;
    if (file.open(QIODevice::ReadOnly)) {
        lines = FromCp1250(TPrfStdFields::CwiToAnsi(file.readAll())).split(u'\n');
        for (QString& line : lines)
            if (line.endsWith(u'\r'))
                line.chop(1);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    table_ = ParseReportTable(lines);
    TabCaption->setText(table_.Title);
    FillGrid(0, ColName);
    SetModified(false);
}

bool TTabForm::SaveTable()
{
    if (!WriteWhole(FilePath(), FileBytes(ReportTableLines(table_))))
        return false;
    SetModified(false);
    return true;
}

void TTabForm::NewTable()
{
    if (modified_) {
        const int answer = PrfStd().MessageBox(Tr(QStringLiteral("rsSaveModified=Elmentsem a módosításokat?")),
                                               mtConfirmation, mbYes | mbNo | mbCancel, 0);
        if (answer == mrCancel || (answer == mrYes && !SaveTable()))
            return;
    }
    QString name;
    if (!AskText(QStringLiteral("Új jelentés létrehozása"), QStringLiteral("Az állomány neve (kiterjesztés nélkül) :"), name))
        return;
    name = name.trimmed();
    // A plain file name only: the table goes into this folder and nowhere else.
    if (name.size() > MaxTableName || name.contains(u'/') || name.contains(u'\\') || name.contains(u'.')) {
        PrfStd().Alert(QStringLiteral("rsTabNevHibas=Hibás állománynév"), name, true);
        return;
    }
    const QString fileName = name + QStringLiteral(".TAB");
    if (QFileInfo::exists(folder_ + u'/' + fileName)) {
        PrfStd().Alert(QStringLiteral("rsTabLetezik=Ilyen nevű táblázat már van, nem írom felül"),
                       folder_ + u'/' + fileName, true);
        return;
    }
    if (!WriteWhole(folder_ + u'/' + fileName, FileBytes({name, QStringLiteral("="), QStringLiteral("A"),
                                                          QStringLiteral("1  ="), QStringLiteral(" ")})))
        return;
    fileName_ = fileName;
    setWindowTitle(FilePath());
    LoadTable();
    SetModified(true);
}

void TTabForm::FillGrid(int currentRow, int currentColumn)
{
    filling_ = true;
    TabGrid->setRowCount(int(table_.Rows.size()));
    for (int r = 0; r < int(table_.Rows.size()); ++r) {
        const TTabRow& row = table_.Rows[size_t(r)];
        const QString texts[] = {row.Id, row.Name, row.Formula};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == ColId)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            TabGrid->setItem(r, c, item);
        }
    }
    if (!table_.Rows.empty())
        TabGrid->setCurrentCell(std::clamp(currentRow, 0, int(table_.Rows.size()) - 1), currentColumn);
    filling_ = false;
    CurrentCellChanged(TabGrid->currentRow(), TabGrid->currentColumn(), -1, -1);
}

void TTabForm::CellEdited(int row, int column)
{
    if (filling_ || row < 0 || row >= int(table_.Rows.size()))
        return;
    TTabRow& stored = table_.Rows[size_t(row)];
    const QString text = TabGrid->item(row, column)->text().trimmed();
    if (column == ColName)
        stored.Name = text;
    else if (column == ColFormula)
        stored.Formula = text;
    SetModified(true);
}

bool TTabForm::RefusesText(int row, int column) const
{
    if (row < 0 || row >= int(table_.Rows.size()) || column == ColId)
        return false;
    const TTabRow& stored = table_.Rows[size_t(row)];
    const QString& text = column == ColName ? stored.Name : stored.Formula;
    return !text.isEmpty() && (stored.IsSeparator() || (stored.IsChapter() && column == ColFormula));
}

void TTabForm::CurrentCellChanged(int row, int column, int previousRow, int previousColumn)
{
    if (filling_)
        return;
    if (RefusesText(previousRow, previousColumn)) {
        PrfStd().Alert(QStringLiteral("rsTabNoText=Ez a cella nem tartalmazhat szöveget!"));
        filling_ = true;
        TabGrid->setCurrentCell(previousRow, previousColumn);
        filling_ = false;
        return;
    }
    const QTableWidgetItem* item = TabGrid->item(row, column);
    enteredText_ = item ? item->text() : QString();
    PositionPanel->setText(QString::number(row + 1) + u':' + QString::number(column + 1));
    MnuSzurok->setEnabled(column == ColFormula && row >= 0 && row < int(table_.Rows.size()) &&
                          table_.Rows[size_t(row)].IsNumbered());
}

void TTabForm::SetModified(bool modified)
{
    modified_ = modified;
    ModifiedPanel->setText(modified ? QStringLiteral("Módosítva") : QString());
}

void TTabForm::NewLine()
{
    const int row = InsertLine(table_, TabGrid->currentRow());
    if (row < 0)
        return;
    FillGrid(row, ColName);
    SetModified(true);
}

void TTabForm::NewSeparator()
{
    FillGrid(InsertSeparator(table_, TabGrid->currentRow()), TabGrid->currentColumn());
    SetModified(true);
}

void TTabForm::NewChapter(bool pageBreak)
{
    FillGrid(InsertChapter(table_, TabGrid->currentRow(), pageBreak), ColName);
    SetModified(true);
}

void TTabForm::Refused(const TTabDeleteRefusal& refusal)
{
    if (refusal.ReferringRow >= 0) {
        filling_ = true;
        TabGrid->setCurrentCell(refusal.ReferringRow, ColFormula);
        filling_ = false;
        CurrentCellChanged(refusal.ReferringRow, ColFormula, -1, -1);
    }
    PrfStd().Alert(refusal.Resource, refusal.Detail);
}

void TTabForm::DeleteLine()
{
    const int row = TabGrid->currentRow();
    TTabDeleteRefusal refusal;
    if (!DeleteTableRow(table_, row, refusal)) {
        if (!refusal.Resource.isEmpty())
            Refused(refusal);
        return;
    }
    FillGrid(row, TabGrid->currentColumn());
    SetModified(true);
}

void TTabForm::Undo()
{
    if (QTableWidgetItem* item = TabGrid->currentItem(); item && TabGrid->currentColumn() != ColId)
        item->setText(enteredText_);
}

QLineEdit* TTabForm::CellEditor() const
{
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && TabGrid->isAncestorOf(editor) ? editor : nullptr;
}

void TTabForm::InsertIntoFormula(const QString& text)
{
    QTableWidgetItem* item = TabGrid->currentItem();
    if (!item || TabGrid->currentColumn() == ColId)
        return;
    QLineEdit* editor = CellEditor();
    if (!editor) {
        TabGrid->setFocus();
        TabGrid->editItem(item);
        editor = CellEditor();
        if (editor)
            editor->deselect();
    }
    if (!editor) {
        item->setText(item->text() + text);
        return;
    }
    editor->insert(text);
}

void TTabForm::CellList()
{
    if (TabGrid->currentColumn() != ColFormula) {
        MessageBeep();
        return;
    }
    QString id;
    if (ChooseCell(this, table_, id))
        InsertIntoFormula(id);
}

void TTabForm::EditAsText()
{
    editAsText_ = true;
    close();
}

void TTabForm::closeEvent(QCloseEvent* event)
{
    if (modified_) {
        const int answer = PrfStd().MessageBox(Tr(QStringLiteral("rsSaveModified=Elmentsem a módosításokat?")),
                                               mtConfirmation, mbYes | mbNo | mbCancel, 0);
        if (answer == mrCancel || (answer == mrYes && !SaveTable())) {
            editAsText_ = false;
            event->ignore();
            return;
        }
    }
    if (editAsText_) {
        auto* text = new TIniEditForm(parentWidget());
        text->SetFileName(FilePath());
        text->show();
    }
    QDialog::closeEvent(event);
}
