/*
 * Builds the heading fields of the pickers and fills them from a heading.
 */
#include "app/stock/boxes/PickerFields.h"

#include "base/controls/TSuperIO.h"

#include <QVBoxLayout>

namespace stock {

// The object name is read as Latin-1 but the caption as UTF-8, so accented captions come out
// right. The field is a child of box, which deletes it.
TSuperIO* PickerField(QWidget* box, QVBoxLayout* layout, const char* name, const char* caption)
{
    auto* io = new TSuperIO(box);
    io->setObjectName(QString::fromLatin1(name));
    io->SetEditEnabled(true);
    io->SetCaptionEnabled(true);
    io->SetCaption(QString::fromUtf8(caption));
    io->SetCaptionWidth(100);
    io->SetEditWidth(90);
    io->SetPostScriptEnabled(true);
    io->SetPostScriptWidth(240);
    io->setFixedHeight(22);
    io->setEnabled(false);  // shown, never typed into
    layout->addWidget(io);
    return io;
}

// The three fields are written without a check, so all of them must exist.
void ShowHeading(const TPickerHeading& heading, TSuperIO* logical, TSuperIO* physical, TSuperIO* article)
{
    logical->SetText(heading.logical);
    logical->SetPostScript(heading.logicalName);
    physical->SetText(heading.physical);
    physical->SetPostScript(heading.physicalName);
    article->SetText(heading.article);
    article->SetPostScript(heading.articleName);
}

} // namespace stock
