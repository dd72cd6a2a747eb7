/*
 * Both readers fetch the PARAM lines through ParamLines, find their section by a linear search and
 * parse it on the spot, keeping nothing between calls. ReadAfaKerekParam compares cp1250 bytes,
 * while LoadStatusBarLayout decodes each row before splitting it. SetStatusBarPanelText finds its
 * label again by the shared bar name and the panel's Index, so LoadStatusBarLayout has to run
 * first.
 */
#include "app/frames/functions/ParamSections.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/params/ParamTable.h"
#include "base/settings/SectionText.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

#include <algorithm>

namespace {

std::optional<QList<QByteArray>> ParamLines()
{
    const QString path = ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM"));
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return ParamFileLines(path);
}

QString StatusBarName(int bar)
{
    return QStringLiteral("StatBar%1").arg(bar);
}

} // namespace

int ReadAfaKerekParam(const QString& currencyCode)
{
    const auto lines = ParamLines();
    if (!lines) {
        PrfStd().Alert(QStringLiteral("Hiányzik a ") + PrgIni().DataDir + QStringLiteral("PARAM.INI"));
        return 0;
    }
    const QByteArray code = ToCp1250(currencyCode);
    qsizetype at = 0;
    while (at < lines->size() && lines->at(at).trimmed() != "[AFAKEREK]")
        ++at;
    // Without the header, at already equals the size; this step moves past it, the loop is skipped
    // and 0 is returned.
    for (++at; at < lines->size(); ++at) {
        const QByteArray& line = lines->at(at);
        if (line.trimmed() == "[END]")
            break;
        if (!line.contains(code))
            continue;
        if (!line.startsWith(code))
            break;
        // EUR=2 gives 2; a line without an equals sign, or with no number after it, gives 0.
        const qsizetype equals = line.indexOf('=');
        return equals < 0 ? 0 : line.mid(equals + 1).trimmed().toInt();
    }
    return 0;
}

std::optional<std::vector<TStatusBarPanel>> LoadStatusBarLayout(const QString& sectionHeader, QWidget* parent)
{
    const auto lines = ParamLines();
    if (!lines)
        return std::nullopt;
    const QByteArray header = ToCp1250(sectionHeader);
    qsizetype at = 0;
    while (at < lines->size() && !lines->at(at).contains(header))
        ++at;
    if (at == lines->size())
        return std::nullopt;
    std::vector<TStatusBarPanel> rows;
    for (++at; at < lines->size(); ++at) {
        const QString line = FromCp1250(lines->at(at)).trimmed();
        if (line.isEmpty() || line.startsWith(u'['))
            break;
        // The row "2 KOD/Név/80" gives bar 2, code KOD, caption Név and width 80. Missing parts
        // read as empty, so a missing width becomes 0.
        const qsizetype blank = line.indexOf(u' ');
        const QStringList parts = line.mid(blank + 1).split(u'/');
        TStatusBarPanel row;
        row.Bar = line.left(blank).toInt();
        row.FieldCode = parts.value(0).trimmed().left(8);
        row.Caption = parts.value(1).left(20);
        row.Width = parts.value(2).trimmed().toInt();
        // Counts the earlier rows of the same bar: rows for bars 1, 2, 1 get the indexes 0, 0, 1.
        row.Index = static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                                    [&row](const TStatusBarPanel& r) { return r.Bar == row.Bar; }));
        rows.push_back(row);
    }
    // New bars are thus made in ascending number, and labels in Index order, which
    // SetStatusBarPanelText relies on.
    std::stable_sort(rows.begin(), rows.end(), [](const TStatusBarPanel& a, const TStatusBarPanel& b) {
        return a.Bar != b.Bar ? a.Bar < b.Bar : a.Index < b.Index;
    });
    for (const TStatusBarPanel& row : rows) {
        const QString name = StatusBarName(row.Bar);
        auto* bar = parent->findChild<QStatusBar*>(name);
        if (!bar) {
            bar = new QStatusBar(parent);
            bar->setObjectName(name);
            bar->setSizeGripEnabled(false);
            if (parent->layout())
                parent->layout()->addWidget(bar);
        }
        auto* panel = new QLabel(row.Caption, bar);
        panel->setFixedWidth(row.Width);
        bar->addWidget(panel);
    }
    return rows;
}

void SetStatusBarPanelText(QWidget* parent, const TStatusBarPanel& panel, const QString& value)
{
    const auto* bar = parent->findChild<QStatusBar*>(StatusBarName(panel.Bar));
    if (bar == nullptr)
        return;
    // Labels come in the order they were created, so Index fits as long as the bar holds no other
    // labels before them.
    const QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    if (panel.Index < panels.size())
        panels[panel.Index]->setText(panel.Caption.trimmed() + u' ' + value);
}
