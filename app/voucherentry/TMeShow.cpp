/*
 * Builds a tool window with two number fields joined by an equals sign, which its owner fills.
 */
#include "app/voucherentry/TMeShow.h"

#include "base/controls/TSuperIO.h"

#include <QHBoxLayout>
#include <QLabel>

TMeShow::TMeShow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("MeShow"));
    setWindowTitle(QStringLiteral("Mennyiségek"));
    resize(297, 30);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // Both fields get the same setup: numeric with two decimals, closed to typing, and with room
    // after the number for the unit's name.
    auto field = [this](const char* name) {
        auto* io = new TSuperIO(this);
        io->setObjectName(QString::fromLatin1(name));
        io->SetValueType(u'n');
        io->SetValueDec(2);
        io->SetEditWidth(77);
        io->SetPostScriptEnabled(true);
        io->SetPostScriptWidth(50);
        io->SetEditEnabled(false);
        return io;
    };
    Def = field("Def");
    Alt = field("Alt");
    layout->addWidget(Def);
    layout->addWidget(new QLabel(QStringLiteral("="), this));
    layout->addWidget(Alt);
}
