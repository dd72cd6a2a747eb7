/*
 * Shows a file's dictionary fields, followed by its extension fields, as a list with tick boxes
 * and hands back the ticked ones. Row i of the tree stands for fields_[i] from the filling in the
 * constructor to the lookup in Chosen, so rows must not be sorted, added or removed in between.
 * The window's bounds are read back in showEvent and written in done.
 */
#include "app/userlists/TslBflVar.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/report/RegistryBinary.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>

namespace {

const QString PlacementValue = QStringLiteral("slBflVar");
constexpr int kPlacementSize = 16;

} // namespace

TslBflVar::TslBflVar(QWidget* owner, const QString& fileName)
    : QDialog(owner), fields_(userlists::DictionaryFields(fileName) + userlists::ExtensionFields(fileName))
{
    setObjectName(QStringLiteral("slBflVar"));
    setWindowTitle(fileName + QStringLiteral(" állomány mezői"));
    auto* layout = new QVBoxLayout(this);
    Mezok = new QTreeWidget(this);
    Mezok->setObjectName(QStringLiteral("Mezok"));
    Mezok->setRootIsDecorated(false);
    Mezok->setHeaderLabels({QStringLiteral("Változó neve"), QStringLiteral("Kapcs. fájl"), QStringLiteral("Tip"),
                            QStringLiteral("Hossz")});
    for (const userlists::TPickField& field : fields_) {
        auto* item = new QTreeWidgetItem(Mezok, {field.Name, field.LinkedFile, QString(QChar::fromLatin1(field.Type)),
                                                 QString::number(field.Count)});
        // Setting a state is what gives the row its tick box; Qt draws none for an item without
        // one.
        item->setCheckState(0, Qt::Unchecked);
    }
    Mezok->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Mezok, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Minden tétel"), this, [this] { CheckAll(true); });
        menu.addAction(QStringLiteral("Semelyik tétel"), this, [this] { CheckAll(false); });
        // Qt reports the point in viewport coordinates for a scroll area; mapping it from the tree
        // itself would shift the menu by the header's height.
        menu.exec(Mezok->viewport()->mapToGlobal(at));
    });
    layout->addWidget(Mezok);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 420);
}

void TslBflVar::CheckAll(bool checked)
{
    for (int i = 0; i < Mezok->topLevelItemCount(); ++i)
        Mezok->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QList<userlists::TPickField> TslBflVar::Chosen() const
{
    QList<userlists::TPickField> chosen;
    for (int i = 0; i < Mezok->topLevelItemCount(); ++i)
        if (Mezok->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen << fields_[i];
    // False orders before true, so a dictionary field at offset 120 still comes before extension
    // field 0. The stable sort keeps fields of equal offset in the order shown.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const userlists::TPickField& a, const userlists::TPickField& b) {
                         // The record's fields by offset, then the extension fields by number.
                         return std::pair{a.Extension, a.Offset} < std::pair{b.Extension, b.Offset};
                     });
    return chosen;
}

void TslBflVar::showEvent(QShowEvent* event)
{
    // A missing value, one of another size, or one without a positive width and height leaves the
    // size set in the constructor.
    if (const auto bytes = ReadUserBinary(UserRegKey, PlacementValue, kPlacementSize);
        bytes && bytes->size() == kPlacementSize) {
        const char* data = bytes->constData();
        const int width = qFromLittleEndian<qint32>(data + 8), height = qFromLittleEndian<qint32>(data + 12);
        if (width > 0 && height > 0)
            setGeometry(qFromLittleEndian<qint32>(data), qFromLittleEndian<qint32>(data + 4), width, height);
    }
    QDialog::showEvent(event);
}

// Accepting, rejecting and closing the window all end here, so the placement is kept whatever the
// result. Both geometry() and setGeometry() leave out the window frame, which keeps the window
// from creeping by the frame's size at each opening.
void TslBflVar::done(int result)
{
    QByteArray bytes(kPlacementSize, '\0');
    const QRect bounds = geometry();
    // The four numbers lie at bytes 0, 4, 8 and 12, little-endian, as showEvent reads them; the
    // two must change together.
    qToLittleEndian<qint32>(bounds.left(), bytes.data());
    qToLittleEndian<qint32>(bounds.top(), bytes.data() + 4);
    qToLittleEndian<qint32>(bounds.width(), bytes.data() + 8);
    qToLittleEndian<qint32>(bounds.height(), bytes.data() + 12);
    WriteUserBinary(UserRegKey, PlacementValue, bytes);
    QDialog::done(result);
}
