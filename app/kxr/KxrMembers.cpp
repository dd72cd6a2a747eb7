// Object paths and the members on windows and controls. An object is found
// by its Qt object name (any case) among the objects of its window; a
// member is served only for the classes it names, by exact class name, with
// the Qt class that stands for a platform class (a push button, a label, a
// check box, a tab widget, an action for a menu item).
#include "app/kxr/TKxr.h"

#include "app/kxr/KxrText.h"
#include "app/userlists/TLisEditor.h"
#include "app/userlists/UserListFunctions.h"
#include "base/report/SheetClipboard.h"
#include "base/containers/TXCheckGroup.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/grids/TStringGrid.h"
#include "base/sheetform/TF1Form.h"
#include "platform/RasConnection.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

namespace {

// Compares the exact class name, so a derived class with its own Q_OBJECT does not count as its
// base and has to be listed itself. Callers also use a match to justify a static_cast, so a name
// added to such a list must be of the class cast to.
bool ClassIn(const QObject* object, std::initializer_list<const char*> names)
{
    const char* name = object->metaObject()->className();
    for (const char* candidate : names)
        if (qstrcmp(name, candidate) == 0)
            return true;
    return false;
}

// The buttons a script clicks and captions.
bool IsButton(const QObject* object)
{
    return ClassIn(object, {"QPushButton", "TXButton", "TBtnUj", "TBtnModos", "TBtnLista", "TBtnPardon", "TBtnRendben",
                            "TBtnKeres", "TBtnFeldolg", "TBtnTorol"});
}

// A page of a tab widget, and the tab widget it is on.
QTabWidget* TabOfPage(QObject* object, int& index)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. Anything else leaves index at -1 and gives null.
    auto* page = qobject_cast<QWidget*>(object);
    auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    index = tabs ? tabs->indexOf(page) : -1;
    return index >= 0 ? tabs : nullptr;
}

// Splits "name.rest" into the object name and the member.
void SplitMember(QString& object, QString& member)
{
    // On entry member holds the whole path. Only the first dot splits: "dlg.edit1.text" gives the
    // object "dlg" and the member "edit1.text". Without a dot the object becomes empty, which
    // later stands for the window itself. Only the object part is put in lower case here.
    const qsizetype dot = member.indexOf(u'.');
    object = dot < 0 ? QString() : member.left(dot).toLower();
    member = dot < 0 ? member : member.mid(dot + 1);
}

// Several windows may share a name: a visible one wins, otherwise the first hidden one found. The
// name must come in lower case.
QWidget* WindowNamed(const QString& name)
{
    QWidget* hidden = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName().toLower() == name) {
            if (window->isVisible())
                return window;
            hidden = hidden ? hidden : window;
        }
    return hidden;
}

// A window the container owns, by name.
QWidget* OwnedWindow(QObject* container, const QString& name)
{
    // Unnamed child windows have an empty object name and would match an empty one. This test also
    // ends the descent in ResolveObject once the path is used up.
    if (name.isEmpty())
        return nullptr;
    for (QWidget* widget : container->findChildren<QWidget*>())
        if (widget->isWindow() && widget->objectName().toLower() == name)
            return widget;
    return nullptr;
}

// The date of "TODAY", "TODAY+n", "TODAY-n", "FIRSTDAY" and "LASTDAY"; none
// for any other text.
std::optional<PackedDate> KeywordDate(const QString& value)
{
    // This word is matched in capitals only, the two below in any case. For "TODAY-7" the rest is
    // "-7", so days is 7 and the sign picks DecDatum; plain "TODAY" leaves days at 0 and the date
    // unchanged.
    if (value.startsWith(QLatin1String("TODAY"))) {
        PackedDate date = TPrfStdDates::Today;
        const QString rest = value.mid(5);
        const int days = rest.size() > 1 ? rest.mid(1).toInt() : 0;
        if (rest.startsWith(u'+'))
            TPrfStdDates::IncDatum(date, days);
        else if (rest.startsWith(u'-'))
            TPrfStdDates::DecDatum(date, days);
        return date;
    }
    const QString upper = value.toUpper();
    if (upper != QLatin1String("FIRSTDAY") && upper != QLatin1String("LASTDAY"))
        return std::nullopt;
    const bool first = upper == QLatin1String("FIRSTDAY");
    PackedDate date;
    // The year comes from the program's settings, not from today's date, so the result is 1
    // January or 31 December of that year.
    date.Century = uint8_t(PrgIni().CenturyText().toInt());
    date.Year = uint8_t(PrgIni().YearText.toInt());
    date.Month = first ? 1 : 12;
    date.Day = first ? 1 : 31;
    return date;
}

// A date for a plain field: "yy.mm.dd" where the field holds a 3-byte date
// (kDate3FieldProperty), a date of that form or takes no more characters,
// else "yyyy.mm.dd".
QString PlainDateText(const QObject* field, const PackedDate& date)
{
    // Any non-digit serves as separator, so a field showing "24.01.31" or "24/01/31" counts as a
    // short date.
    static const QRegularExpression shortDate(QStringLiteral("^\\d\\d\\D\\d\\d\\D\\d\\d$"));
    const auto* edit = qobject_cast<const QLineEdit*>(field);
    // Eight characters is the length of "yy.mm.dd", so a field limited to that could not hold the
    // ten of the long form. A field that is not a line edit gets the long form.
    if (edit
        && (edit->property(kDate3FieldProperty).toBool() || edit->maxLength() <= 8
            || shortDate.match(edit->text().trimmed()).hasMatch()))
        return TPrfStdDates::Datum3ToStr(Date3{date.Year, date.Month, date.Day});
    return TPrfStdDates::DatumToStr(date);
}

} // namespace

// Sets container_ and leaves in st_.Object and st_.Member what remains of the path. With the
// object "form1" and the member "edit1.text", an open form1 becomes the container, the object
// becomes "edit1" and the member "text". A top-level window of that name is taken before anything
// in the context window.
void TKxr::ResolveObject()
{
    if (QWidget* window = WindowNamed(st_.Object)) {
        container_ = window;
        SplitMember(st_.Object, st_.Member);
        return;
    }
    // The first word named no window, so it is looked up within the context window. Without one
    // the container stays null, and CheckObject or CloseObject reports the error.
    container_ = context_.data();
    if (!container_)
        return;
    // A window of the context window is addressed by its name in the path.
    while (QWidget* owned = OwnedWindow(container_, st_.Object)) {
        // Each turn goes one window deeper and takes one name off the path, until the next name is
        // not an owned window.
        container_ = owned;
        SplitMember(st_.Object, st_.Member);
    }
}

// An empty object name means the container itself. The search is recursive and covers all
// QObjects, so it finds controls inside panels as well as actions; of several objects with one
// name the first found is used. It never returns null, since ScriptError does not return.
QObject* TKxr::CheckObject()
{
    if (container_ && st_.Object.isEmpty())
        return container_;
    if (container_)
        for (QObject* child : container_->findChildren<QObject*>())
            if (child->objectName().toLower() == st_.Object)
                return child;
    ScriptError(KxrFormat(Tr(QStringLiteral("rsUnknownObject=Ismeretlen objektum: %s")), {st_.Object}));
}

// Does not return. Callers rely on that: they use a pointer right after a null test that ends
// here, and leave functions with a result without a return statement.
void TKxr::NoSuchMember()
{
    ScriptError(KxrFormat(Tr(QStringLiteral("rsUnknownObjProp=Az objektumnak (%s) nincs ilyen tulajdonsága: %s")),
                          {st_.Object, st_.Member}));
}

// Serves names that stand for services rather than for objects found in a window. False means that
// nothing was run and the line is still to be handled; that includes these names with a member not
// listed here, such as any other member of f1form.
bool TKxr::SpecialObjectMember()
{
    const QString& m = st_.Member;
    const auto is = [&m](const char* word) { return m == QLatin1String(word); };
    if (st_.Object == QLatin1String("form") && is("create")) {
        FormCreate(st_.Args);
    } else if (st_.Object == QLatin1String("db")) {
        // Every db member other than setwhere goes on as the name of a record operation.
        if (is("setwhere"))
            SetWhereStatement();
        else
            RecordOperation(m);
    } else if (st_.Object == QLatin1String("f1form") && (is("import") || is("export"))) {
        // The listing's viewer that "process" found, whatever window carries the name.
        ViewerMember();
    } else if (st_.Object == QLatin1String("statusform")) {
        StatusFormMember();
    } else if (st_.Object == QLatin1String("rasconnection") && is("dial")) {
        DialStatement();
    } else if (st_.Object == QLatin1String("rasconnection") && is("hangup")) {
        RasConnection().HangUp();
    } else {
        return false;
    }
    return true;
}

// Finds the object once, then picks the branch by member name; each branch checks for itself that
// the object's class supports the member. Closing comes before the lookup because CloseObject does
// its own, with its own message. SheetMember is asked next and returns true when it has dealt with
// the member.
void TKxr::ExecuteMember()
{
    const QString& m = st_.Member;
    const auto is = [&m](const char* word) { return m == QLatin1String(word); };
    // Only the exact text "1" switches on; any other argument switches off.
    const bool flag = st_.Args == QLatin1String("1");

    if (is("close")) {
        CloseObject();
        return;
    }
    QObject* object = CheckObject();
    if (SheetMember(object))
        return;
    auto* widget = qobject_cast<QWidget*>(object);
    auto* action = qobject_cast<QAction*>(object);
    int tab = -1;
    // Set only when the object is a tab page. Caption and visibility then go to the tab, because
    // the page's own visibility is managed by the stack it sits in.
    QTabWidget* tabs = TabOfPage(object, tab);

    if (is("click")) {
        // A click the user could not make fails, naming what it was meant for.
        // A tool button stands for the platform's tool and speed buttons.
        if (IsButton(object) || ClassIn(object, {"TXSpeedButton", "QToolButton"})) {
            // Qt ignores click() on a disabled button without a word, so the script would go on as
            // if the click had happened.
            if (!widget->isEnabled())
                ScriptError(KxrFormat(
                    Tr(QStringLiteral("rsKxrDisabledButton=A(z) %s gomb le van tiltva, nem nyomható meg!")),
                    {object->objectName()}));
            static_cast<QAbstractButton*>(object)->click();
        } else if (action) {
            // As with buttons, triggering a disabled action does nothing, so it has to be reported
            // here.
            if (!action->isEnabled())
                ScriptError(KxrFormat(
                    Tr(QStringLiteral("rsKxrDisabledItem=A(z) %s menüpont le van tiltva, nem választható!")),
                    {object->objectName()}));
            action->trigger();
        } else {
            NoSuchMember();
        }
    } else if (is("caption")) {
        // Buttons and labels share no class that has a text setter, but both have a Qt property
        // named "text", so one call serves both.
        if (IsButton(object) || ClassIn(object, {"QLabel", "TXLabel"}))
            object->setProperty("text", st_.Args);
        else if (action)
            action->setText(st_.Args);
        else if (ClassIn(object, {"TSuperIO"}))
            static_cast<TSuperIO*>(object)->SetCaption(st_.Args);
        else if (tabs)
            tabs->setTabText(tab, st_.Args);
        else
            NoSuchMember();
    } else if (is("text") || is("settext")) {
        SetControlText(object);
    } else if (is("gettext")) {
        // With a row and a column given, the variable is the third argument; otherwise it is the
        // first.
        if (auto* grid = qobject_cast<TStringGrid*>(object))
            SetVariable(Arg(3).isEmpty() ? Arg(1) : Arg(3), GridCellText(*grid));
        else
            SetVariable(Arg(1), ControlText(object));
    } else if (is("itemindex")) {
        // The argument may be an expression; its value is rounded to the nearest integer.
        SetItemIndex(object, qRound(EvalNumber(st_.Args)));
    } else if (is("visible")) {
        if (action)
            action->setVisible(flag);
        else if (tabs)
            tabs->setTabVisible(tab, flag);
        else if (widget)
            widget->setVisible(flag);
        else
            NoSuchMember();
    } else if (is("enabled")) {
        if (!widget)
            NoSuchMember();
        widget->setEnabled(flag || st_.Args.toLower() == QLatin1String("true"));
    } else if (is("checked")) {
        // A check group's button by its own name ticks that switch alone.
        if (ClassIn(object, {"QCheckBox", "QRadioButton", "TGroupButton"})) {
            static_cast<QAbstractButton*>(object)->setChecked(flag);
        } else if (ClassIn(object, {"TXCheckGroup"})) {
            auto* group = static_cast<TXCheckGroup*>(object);
            // One character per switch, by position: "101" on four items ticks the first and
            // third, clears the second and leaves the fourth as it was. Characters beyond the last
            // item are ignored. The list and the box of check boxes below follow the same rule.
            for (int i = 0; i < st_.Args.size() && i < group->Items().size(); ++i)
                group->SetChecked(i, st_.Args[i] == u'1');
        } else if (ClassIn(object, {"QListWidget", "TBizTipBox"})) {
            auto* list = static_cast<QListWidget*>(object);
            for (int i = 0; i < st_.Args.size() && i < list->count(); ++i)
                list->item(i)->setCheckState(st_.Args[i] == u'1' ? Qt::Checked : Qt::Unchecked);
        } else if (auto* box = qobject_cast<QGroupBox*>(object);
                   box && !box->findChildren<QCheckBox*>().isEmpty()) {
            // A box of check boxes stands for a check group.
            const QList<QCheckBox*> boxes = box->findChildren<QCheckBox*>();
            for (int i = 0; i < st_.Args.size() && i < boxes.size(); ++i)
                boxes[i]->setChecked(st_.Args[i] == u'1');
        } else {
            NoSuchMember();
        }
    } else if (is("select")) {
        // Drops the first and last character, the quotes around the caption: a six-character
        // "Main" in quotes gives the four letters inside. Spaces at the ends count on neither side
        // of the comparison, but letter case does.
        const QString caption = st_.Args.mid(1, st_.Args.size() - 2).trimmed();
        bool found = false;
        if (auto* tree = qobject_cast<QTreeWidget*>(object); tree && ClassIn(object, {"QTreeWidget"})) {
            for (QTreeWidgetItemIterator it(tree); *it && !found; ++it)
                if ((*it)->text(0).trimmed() == caption) {
                    tree->setCurrentItem(*it);
                    found = true;
                }
        } else if (auto* list = qobject_cast<QListWidget*>(object); list && ClassIn(object, {"QListWidget"})) {
            for (int i = 0; i < list->count() && !found; ++i)
                if (list->item(i)->text().trimmed() == caption) {
                    list->setCurrentRow(i);
                    found = true;
                }
        } else {
            NoSuchMember();
        }
        // An unmatched caption stops the script here, so later lines do not act on the previous
        // selection.
        if (!found)
            ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrUnknownParameter=Ismeretlen paraméter: %s")),
                                  {u'"' + caption + u'"'}));
    } else if (is("activepageindex")) {
        auto* pages = qobject_cast<QTabWidget*>(object);
        if (!pages)
            NoSuchMember();
        pages->setCurrentIndex(IntArg(1));
    } else if (is("setfocus")) {
        if (!widget)
            NoSuchMember();
        widget->setFocus();
    } else if (is("shortcut")) {
        if (!action)
            NoSuchMember();
        action->setShortcut(QKeySequence(Arg(1)));
    } else if (is("show") || is("hide")) {
        // Only windows are shown and hidden this way; a control inside a window uses "visible".
        if (!widget || !widget->isWindow())
            NoSuchMember();
        widget->setVisible(is("show"));
    } else if (is("showmodal")) {
        // A viewer is run by a wait loop of its own instead of exec(), so it is sorted out before
        // the dialog cast.
        if (auto* viewer = qobject_cast<TF1Form*>(object)) {
            ShowViewerModal(viewer);
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(object);
        if (!dialog)
            NoSuchMember();
        // Qt applies a window's modality when it is shown, so a dialog already on screen has to be
        // hidden before exec() can make it modal.
        dialog->hide();
        {
            // The object's scope covers just the modal run and ends before the dialog is shown
            // again.
            const TOwnDialog own(*this);
            dialog->exec();
        }
        // exec() leaves the dialog hidden; it is shown again, now without blocking, for the script
        // lines that follow.
        dialog->show();
    } else if (is("modalresult")) {
        // Accepted for every object; it changes nothing.
    } else if (is("add")) {
        AddMenuItem(object);
    } else if (is("selectall")) {
        auto* view = qobject_cast<QAbstractItemView*>(object);
        // The cast alone would admit any item view; the class name limits the member to one list
        // class.
        if (!view || !ClassIn(object, {"TXListView"}))
            NoSuchMember();
        view->selectAll();
    } else if (is("upclick") || is("downclick")) {
        SpinClick(object, is("upclick"));
    } else if (is("filename")) {
        // The program's file lists are Qt's file dialogs: the file chosen.
        auto* files = qobject_cast<QFileDialog*>(object);
        if (!files)
            NoSuchMember();
        // Only selects the file in the dialog; accepting it is left to a later step.
        files->selectFile(Arg(1));
    } else if (is("loadwbc")) {
        LoadUserList(widget);
    } else if (is("executewbc")) {
        RunUserList(object);
    } else {
        NoSuchMember();
    }
}

// A date word goes to a TCustomSuperIO as a date and to a plain field as text in the form
// PlainDateText picks. Any other value is passed on as it came.
void TKxr::SetControlText(QObject* object)
{
    auto* sio = qobject_cast<TCustomSuperIO*>(object);
    const QString value = Arg(1);
    const std::optional<PackedDate> date = KeywordDate(value);
    if (sio && date)
        sio->SetDate(*date);
    else if (sio)
        sio->SetText(value);
    else
        SetPlainFieldText(object, date ? PlainDateText(object, *date) : value);
}

// The read-only tests are part of the branch conditions, so a field the user could not type in
// matches no branch and ends in the error at the bottom.
void TKxr::SetPlainFieldText(QObject* object, const QString& value)
{
    if (auto* edit = qobject_cast<QLineEdit*>(object); edit && !edit->isReadOnly()) {
        edit->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
        if (combo->isEditable()) {
            combo->setEditText(value);
            return;
        }
        // A list without typing takes the item of that text, or the one it
        // begins ("1" for "1 - Vevő számla").
        int index = combo->findText(value.trimmed(), Qt::MatchFixedString);
        // Runs only when no item equals the whole text, and stops at the first hit. The added
        // space keeps "1" from taking "10 - ..." while it still takes "1 - ...".
        for (int i = 0; index < 0 && i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(value.trimmed() + u' '))
                index = i;
        if (index < 0)
            ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrUnknownParameter=Ismeretlen paraméter: %s")),
                                  {u'"' + value + u'"'}));
        combo->setCurrentIndex(index);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(object); spin && !spin->isReadOnly()) {
        // A spin box reads its value from its own line edit, as from typing.
        auto* line = spin->findChild<QLineEdit*>();
        // The line edit is looked up as a child because QAbstractSpinBox gives no public access to
        // it.
        if (!line)
            NoSuchMember();
        line->setText(value);
        // Turns the typed text into the spin box's value at once; otherwise the value would stay
        // the old one until the box interprets its text by itself.
        spin->interpretText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(object); plain && !plain->isReadOnly()) {
        plain->setPlainText(value);
    } else if (auto* rich = qobject_cast<QTextEdit*>(object); rich && !rich->isReadOnly()) {
        rich->setPlainText(value);
    } else {
        NoSuchMember();
    }
}

// Reading does not ask whether the field is read-only, and it also takes labels, which
// SetPlainFieldText refuses.
QString TKxr::ControlText(QObject* object)
{
    if (auto* sio = qobject_cast<TCustomSuperIO*>(object))
        return sio->Text();
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(object))
        return combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(object))
        return spin->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(object))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(object))
        return rich->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    NoSuchMember();
}

QString TKxr::GridCellText(const TStringGrid& grid)
{
    // "ROW COL %VAR%": the cell, rows counted with the header row 0 as the
    // grid counts them; "%VAR%" alone: the current cell.
    if (Arg(3).isEmpty())
        return grid.Cell(grid.Col(), grid.Row());
    const int row = IntArg(1), col = IntArg(2);
    // Both numbers count from 0, so with 5 rows the last valid one is 4.
    if (row < 0 || row >= grid.RowCount() || col < 0 || col >= grid.ColCount())
        ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrUnknownParameter=Ismeretlen paraméter: %s")),
                              {Arg(1) + u' ' + Arg(2)}));
    // The script gives row before column, the grid takes column first: "2 3 %V%" reads Cell(3, 2).
    return grid.Cell(col, row);
}

// The first two kinds of control get the index unchecked. For a combo box -1 clears the selection,
// as usual in Qt.
void TKxr::SetItemIndex(QObject* object, int index)
{
    if (auto* sio = qobject_cast<TCustomSuperIO*>(object)) {
        sio->SetItemIndex(index);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        combo->setCurrentIndex(index);
        return;
    }
    // A group of option buttons stands for a radio group: the index counts its options.
    auto* group = qobject_cast<QGroupBox*>(object);
    if (!group)
        NoSuchMember();
    const QList<QRadioButton*> options = group->findChildren<QRadioButton*>();
    // Here the index addresses a list directly, so it has to be checked; there is no -1 for "none"
    // in a group of options.
    if (index < 0 || index >= options.size())
        ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrUnknownParameter=Ismeretlen paraméter: %s")),
                              {QString::number(index)}));
    // Chosen as a click chooses it, so that the group's handlers run.
    options[index]->click();
}

void TKxr::SpinClick(QObject* object, bool up)
{
    // A spin box takes one step; a spin button is a box of two arrow buttons.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(object)) {
        // A step keeps to the box's own range and step size, which setting text would not use.
        if (up)
            spin->stepUp();
        else
            spin->stepDown();
        return;
    }
    auto* box = qobject_cast<QWidget*>(object);
    const Qt::ArrowType wanted = up ? Qt::UpArrow : Qt::DownArrow;
    // Only direct children are searched, so the arrows of another spin button nested deeper are
    // not pressed by mistake.
    if (box)
        for (QToolButton* arrow : box->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (arrow->arrowType() == wanted) {
                arrow->click();
                return;
            }
    NoSuchMember();
}

// Closes a whole window even when the path names a control in it: closing a button closes the
// window the button is on.
void TKxr::CloseObject()
{
    // Without a container CheckObject would fail too, but with the general message instead of the
    // one about closing.
    if (!st_.Object.isEmpty() && !container_)
        ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrNotClosed=%s objektum ismeretlen, nem zárható be!")),
                              {st_.Object}));
    // The window of the object goes, or the window the path named.
    QObject* object = st_.Object.isEmpty() ? container_.data() : CheckObject();
    auto* widget = qobject_cast<QWidget*>(object);
    // window() climbs to the top-level window. A non-widget object, such as an action, has none
    // and gives the error below.
    QPointer<QWidget> window = widget ? widget->window() : nullptr;
    if (!window)
        ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrNotClosed=%s objektum ismeretlen, nem zárható be!")),
                              {st_.Object}));
    // The window may live on hidden for a while after this, so both references are dropped now;
    // otherwise later lines could still find objects in it.
    if (window == context_)
        context_ = nullptr;
    container_ = nullptr;
    FreeWindow(window);
}

// Closes the window now, or hides it and leaves it to FreePendingWindows while stepped modals are
// running. The main window is never put off, as CloseAndFree does not delete it.
void TKxr::FreeWindow(QWidget* window)
{
    if (SteppedModalCount() > 0 && window != Services.MainWindow()) {
        // Code of the window may wait under this line for a modal it opened:
        // that modal ends first, and the window goes once that code returned.
        const int outermost = OutermostSteppedModalIn(window);
        if (outermost >= 0)
            EndSteppedModals(outermost);
        window->hide();
        // The number stored is the level at which the window may go. A window that opened no modal
        // itself has outermost at -1 and is stored with 0, so it waits until all levels have
        // ended.
        pendingFree_.push_back({window, std::max(outermost, 0)});
        return;
    }
    CloseAndFree(window);
}

void TKxr::CloseAndFree(QWidget* window)
{
    // The main window and dialogs are held by the code that made them:
    // they close, and their owners free them.
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        // reject() also ends an exec() the dialog may be in, so the code that opened it continues
        // with a rejected result.
        dialog->reject();
        return;
    }
    // close() may already delete a window that has Qt::WA_DeleteOnClose set; the guard is then
    // null and the window is not deleted twice.
    const QPointer<QWidget> guard(window);
    window->close();
    if (guard && guard != Services.MainWindow())
        delete guard.data();
}

// Frees the windows whose stored level is at or above depth. One stored with 1 stays when called
// with 2 and goes when called with 1 or 0.
void TKxr::FreePendingWindows(int depth)
{
    for (auto it = pendingFree_.begin(); it != pendingFree_.end();) {
        if (it->Depth < depth) {
            ++it;
            continue;
        }
        // The pointer is copied first because erase destroys the entry. The entry leaves the list
        // before the window closes, so code run by the closing cannot meet it here and free the
        // window again.
        const QPointer<QWidget> window = it->Window;
        pendingFree_.erase(it);
        if (window)
            CloseAndFree(window);
        // Closing may have run code that changed the list.
        it = pendingFree_.begin();
    }
}

// Takes a menu, a menu bar or an action that opens a submenu; in the last case the item goes into
// that submenu.
void TKxr::AddMenuItem(QObject* object)
{
    auto* menu = qobject_cast<QMenu*>(object);
    auto* bar = qobject_cast<QMenuBar*>(object);
    if (auto* action = qobject_cast<QAction*>(object); action && action->menu())
        menu = action->menu();
    if (!menu && !bar)
        NoSuchMember();
    // The line came unexpanded: name and caption take their variables now; the
    // command's words are split first and each takes them on its own.
    const QString name = Expand(Arg(1), false);
    const QString caption = Expand(Arg(2), false);
    // Splitting before expanding keeps a variable's value in one piece: a file name with spaces in
    // it stays a single word.
    QStringList command;
    for (const QString& word : QProcess::splitCommand(Arg(3)))
        command << Expand(word, false);
    // Equal commands share one entry. Entries are only appended here, so the index a menu item
    // keeps goes on pointing at its command.
    qsizetype index = commands_.indexOf(command);
    if (index < 0) {
        commands_.append(command);
        index = commands_.size() - 1;
    }
    // With the container as parent the item goes when its window goes, and CheckObject can find it
    // by name among the window's objects.
    auto* item = new QAction(caption, container_ ? container_.data() : object);
    item->setObjectName(name);
    // Having this object as the connection's context ends the connection when it is destroyed, so
    // the lambda never runs on a dead object.
    connect(item, &QAction::triggered, this, [this, index] { MenuItemClick(int(index)); });
    if (menu)
        menu->addAction(item);
    else
        bar->addAction(item);
}

// The first word decides what the command is: a command file, a procedure of this script's own
// file, or else a program to start. An unknown index gives an empty command instead of an error.
void TKxr::MenuItemClick(int index)
{
    const QStringList command = commands_.value(index);
    const QString first = command.value(0);
    QWidget* active = QApplication::activeWindow();
    // The remaining words are joined with spaces and go along as the file's arguments.
    if (first.toLower().contains(QLatin1String(".kxr"))) {
        Services.RunOnGlobal(first, QString(), command.mid(1).join(u' '), active);
    } else if (first.toLower().startsWith(QLatin1String("procedure"))) {
        // Here the whole command, including the word "procedure" and the name, is passed as the
        // section to run.
        Services.RunOnGlobal(fileName_, command.join(u' '), QString(), active);
    } else if (!StartProgram(first, command.mid(1))) {
        PrfStd().MessageBox(Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")) + u' ' + first,
                            mtError, mbOK, 0);
    }
}

void TKxr::StatusFormMember()
{
    const QString& m = st_.Member;
    // The member is checked before the form exists, so a misspelled one does not create a status
    // window.
    if (m != QLatin1String("actiontext") && m != QLatin1String("show") && m != QLatin1String("hide")
        && m != QLatin1String("step"))
        NoSuchMember();
    // Created at first use and then kept, so text and progress carry over between lines.
    if (!statusForm_) {
        statusForm_ = new TfrmThread;
        statusForm_->setWindowFlag(Qt::WindowStaysOnTopHint);
        statusForm_->btnCancel->hide();
    }
    if (m == QLatin1String("actiontext")) {
        statusForm_->SetActionText(Arg(1));
        // The script occupies the thread, so a normal update would wait until events are
        // processed; repaint() draws at once.
        statusForm_->repaint();
    } else if (m == QLatin1String("show")) {
        statusForm_->show();
        statusForm_->repaint();
    } else if (m == QLatin1String("hide")) {
        statusForm_->hide();
    } else {
        statusForm_->StepIt();
        // Lets the program handle waiting events, so windows stay responsive while a long script
        // counts its steps.
        QApplication::processEvents();
    }
}

// Does for a viewer what exec() does for a dialog: hides it so that modality takes effect on the
// next show, waits while it is visible, then shows it again without blocking.
void TKxr::ShowViewerModal(TF1Form* viewer)
{
    // The viewer outlives its closing; the script waits until the user closes it.
    const QPointer<TF1Form> guard(viewer);
    // Both ways of freeing the viewer on close are switched off, since it is shown again after the
    // wait.
    viewer->FreeOnClose = false;
    viewer->setAttribute(Qt::WA_DeleteOnClose, false);
    viewer->hide();
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    {
        const TOwnDialog own(*this);
        QTimer wake;
        // The wait below sleeps until an event arrives. The timer supplies one every 100 ms, so
        // the end of the wait is noticed even when nothing else happens.
        wake.start(100);
        while (guard && guard->isVisible())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Event handling may have destroyed the viewer in spite of the settings above.
    if (!guard)
        return;
    guard->setWindowModality(Qt::NonModal);
    guard->show();
}

void TKxr::LoadUserList(QWidget* container)
{
    if (!container)
        NoSuchMember();
    const QString fileName = Arg(2);
    // Tested before the old list is deleted, so a wrong file name leaves the list already loaded
    // in place.
    if (!QFileInfo::exists(fileName))
        ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrFileNotFound=A(z) \"%s\" állomány nem található!")), {fileName}));
    delete userList_.data();
    // A failure to open becomes a script error with the same text, so it is handled like any other
    // failing line.
    try {
        userList_ = OpenColumnFile(container, fileName, Arg(1));
    } catch (const Exception& error) {
        ScriptError(error.Message());
    }
}

// Runs the list that "loadwbc" opened and copies its workbook into the viewer the path named, so
// the result appears in the script's window and not in the list's own.
void TKxr::RunUserList(QObject* container)
{
    auto* viewer = qobject_cast<TF1Form*>(container);
    if (!viewer)
        NoSuchMember();
    // Gives null both when no list is open and when the open one is of another kind.
    auto* editor = qobject_cast<TLisEditor*>(userList_.data());
    if (!editor)
        ScriptError(Tr(QStringLiteral("rsKxrNoUserList=Nincs megnyitott felhasználói lista!")));
    editor->FeldolgozasClick();
    // A run that produced no viewer leaves the target's workbook as it was; the target is shown
    // all the same.
    if (editor->Viewer())
        CopyWorkbook(editor->Viewer()->F1Book(), viewer->F1Book());
    QApplication::processEvents();
    viewer->show();
    // The list serves a single run, so another one needs a new "loadwbc" first. It goes only now
    // because its viewer's workbook was the source of the copy.
    delete editor;
}
