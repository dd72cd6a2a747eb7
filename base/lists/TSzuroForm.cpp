/*
 * Builds a modal form of condition rows and turns what the user picked into one filter text. The
 * constructor lays out the boxes and wires the buttons, and ShowFilter runs the form. OK goes
 * through OkClicked to MakeFilterText, which reads the boxes into rows for BuildFilterText, and
 * then to Apply. A field is known by its position in fields_, so the captions offered in the boxes
 * must keep that order.
 */
#include "base/lists/TSzuroForm.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// With an empty list the box gets no items and its drop-down is not switched on here, which is how
// the value boxes are made. The box is 20 wider than its edit part, so 130 gives 150.
TCustomSuperIO* MakeBox(QWidget* parent, const QString& name, int width, const QStringList& items)
{
    auto* box = new TSuperIO(parent);
    box->setObjectName(name);
    box->SetCaptionEnabled(false);
    box->SetEditEnabled(true);
    box->SetEditWidth(width);
    box->setFixedSize(width + 20, 21);
    if (!items.isEmpty()) {
        box->SetItems(items);
        box->SetDropDownEnabled(true);
    }
    return box;
}

} // namespace

TSzuroForm::TSzuroForm(const QString& caption, std::vector<TFilterField> fields, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , fields_(std::move(fields))
{
    setObjectName(QStringLiteral("SzuroForm"));
    setWindowTitle(caption);
    QStringList captions;
    // Reads fields_ and not the parameter, which the initialiser has already moved from.
    for (const TFilterField& field : fields_)
        captions << field.Caption;
    const QStringList conditions{QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<>"),
                                 QStringLiteral("="), QStringLiteral("<="), QStringLiteral(">=")};
    const QStringList connectors{QString(), QStringLiteral("és"), QStringLiteral("vagy")};

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int r = 0; r < Rows; ++r) {
        const QString n = QString::number(r + 1);
        RecName[r] = MakeBox(this, QStringLiteral("RecName") + n, 130, captions);
        Feltetel[r] = MakeBox(this, QStringLiteral("Feltetel") + n, 30, conditions);
        RecValue[r] = MakeBox(this, QStringLiteral("RecValue") + n, 130, {});
        RecValue[r]->SetMaxLength(60);
        grid->addWidget(RecName[r], 2 * r, 0);
        grid->addWidget(Feltetel[r], 2 * r, 1);
        grid->addWidget(RecValue[r], 2 * r, 2);
        if (r < Rows - 1) {
            Kapcs[r] = MakeBox(this, QStringLiteral("Kapcs") + n, 40, connectors);
            grid->addWidget(Kapcs[r], 2 * r + 1, 0);
        }
    }
    layout->addLayout(grid);
    CbSelect = new QCheckBox(QStringLiteral("Találatok kijelölése"), this);
    CbSelect->setObjectName(QStringLiteral("CbSelect"));
    layout->addWidget(CbSelect);

    BtnRendben1 = new TBtnRendben(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    BtnPardon1->ModalResult = mrCancel;
    BtnTorol1 = new TBtnTorol(this);
    BtnTorol1->setObjectName(QStringLiteral("BtnTorol1"));
    layout->addLayout(CentredButtonRow({BtnRendben1, BtnPardon1, BtnTorol1}));
    connect(BtnRendben1, &QAbstractButton::clicked, this, [this] { OkClicked(); });
    connect(BtnTorol1, &QAbstractButton::clicked, this, [this] { BtnTorol1Click(); });

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);
}

// The text is only displayed, not taken apart into the rows.
int TSzuroForm::ShowFilter(const QString& text)
{
    StatusBar->showMessage(text);
    return ShowModalScripted(this);
}

void TSzuroForm::BtnTorol1Click()
{
    StatusBar->clearMessage();
    auto empty = [](TCustomSuperIO* box) {
        if (box == nullptr)
            return;
        // Both calls matter: MakeFilterText reads the field by item index, but the condition,
        // value and connector by text.
        box->SetItemIndex(-1);
        box->SetText(QString());
    };
    for (int r = 0; r < Rows; ++r) {
        empty(RecName[r]);
        empty(Feltetel[r]);
        empty(RecValue[r]);
    }
    for (TCustomSuperIO* box : Kapcs)
        empty(box);
}

bool TSzuroForm::MakeFilterText(QString& text) const
{
    std::vector<TFilterRow> rows(Rows);
    for (int r = 0; r < Rows; ++r) {
        TFilterRow& row = rows[static_cast<size_t>(r)];
        // Kapcs[r - 1] joins this row to the one above it, so the first row has no connector.
        if (r > 0)
            row.Connector = Kapcs[r - 1]->Text().trimmed();
        const int field = RecName[r]->GetItemIndex();
        // Row.Field points into fields_, so the rows must not outlive this call or a change to
        // that vector.
        if (field >= 0 && field < static_cast<int>(fields_.size()))
            row.Field = &fields_[static_cast<size_t>(field)];
        row.Condition = Feltetel[r]->Text().trimmed();
        row.Value = RecValue[r]->Text().trimmed();
    }
    QString badValue;
    if (BuildFilterText(rows, text, badValue))
        return true;
    PrfStd().Alert(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')"),
                   badValue);
    return false;
}

void TSzuroForm::OkClicked()
{
    QString text;
    if (!MakeFilterText(text))
        return;
    // An unset Apply counts as consent, and the form is then accepted at once.
    if (Apply && !Apply(text))
        return;
    accept();
}
