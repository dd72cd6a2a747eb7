#include "base/lists/KeySearch.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"

#include <QFile>
#include <QFrame>
#include <QRegularExpression>
#include <QTextStream>

#include <cstring>

namespace {

constexpr int kConvertArea = 15;

bool IsNumberSegment(char type)
{
    return QByteArrayView("bdilnw").contains(type);
}

// The typed value in the segment's stored form (at least the segment's length).
QByteArray SegmentBytes(const TKeyLayout::Segment& segment, const QString& typed)
{
    QString text = typed.trimmed();
    QByteArray source = ToCp1250(text).left(255);
    source.prepend(static_cast<char>(source.size()));
    const int area = std::max<int>(kConvertArea, segment.Length);
    QByteArray stored(area, '\0');
    PrfStd().ConvertField(source.constData(), static_cast<int>(source.size()), 's', stored.data(),
                          segment.Type == 'c' ? segment.Length : area, segment.Type, 0, 2);
    return stored.left(segment.Length);
}

} // namespace

QString& MezoFileName()
{
    static QString name = QStringLiteral("mezo.fil");
    return name;
}

QString SectionName(const QString& fileName)
{
    QString name = fileName.toUpper();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 2 && name[dot - 1].isDigit() && name[dot - 2].isDigit())
        name.remove(dot - 2, 2);
    return name;
}

bool ReadKeyCaptions(const QString& fileName, int keyNumber, int segments, QStringList& captions)
{
    captions.clear();
    QFile file(FindFileNoCase(PrgIni().ProgramDir, MezoFileName()));
    if (!file.open(QIODevice::ReadOnly)) {
        PrfStd().Alert(QStringLiteral("rsNoFieldName=Hiányoznak a mezőnevek"));
        return false;
    }
    const QStringList lines = FromCp1250(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    const QString section = SectionName(fileName);
    qsizetype line = lines.indexOf(section);
    if (line < 0) {
        PrfStd().Alert(QStringLiteral("rsNoFieldName=Hiányoznak a mezőnevek"), section);
        return false;
    }
    const QString mark = u'#' + QString::number(keyNumber).rightJustified(2, u'0');
    while (line < lines.size() && !lines[line].contains(mark))
        ++line;
    if (line >= lines.size()) {
        PrfStd().Alert(QStringLiteral("rsNoFieldParam=A kulcs nem paraméterezhető"), section);
        return false;
    }
    for (int s = 1; s <= segments; ++s)
        captions << (line + s < lines.size() ? lines[line + s].trimmed() : QString());
    return true;
}

TKeresWin::TKeresWin(const QStringList& captions, bool filterButton, const QString& firstText,
                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KeresWin"));
    setWindowTitle(Tr(QStringLiteral("rsLisSearch=Keresés")));
    const int segments = static_cast<int>(captions.size());
    setFixedSize(230, 20 * segments + 110);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 0, width(), height() - 70);
    for (int s = 1; s <= segments; ++s) {
        auto* input = new TSuperIO(this);
        input->setObjectName(QStringLiteral("edit") + QString::number(s));
        input->SetCaptionEnabled(true);
        input->SetEditEnabled(true);
        input->SetCaption(captions[s - 1]);
        input->SetCaptionWidth(80);
        input->SetEditWidth(110);
        input->setGeometry(20, 20 * s, 195, 20);
        input->SetText(s == 1 ? firstText : QString());
        inputs_.push_back(input);
    }
    const int buttonsTop = 20 * segments + 50;
    if (filterButton) {
        auto* filters = new TXButton(this);
        filters->setObjectName(QStringLiteral("BtnSzurok"));
        filters->setText(QStringLiteral("S&zűrők megadása >>"));
        filters->setGeometry(20, 20 * segments + 20, 180, 25);
        filters->ModalResult = mrYes;
        filters->SetHotKey(Qt::Key_F8);
    }
    auto* ok = new TBtnRendben(this);
    ok->setObjectName(QStringLiteral("BtnRendben"));
    ok->setGeometry(20, buttonsTop, 87, 25);
    ok->ModalResult = mrOk;
    auto* cancel = new TBtnPardon(this);
    cancel->setObjectName(QStringLiteral("BtnPardon"));
    cancel->setGeometry(113, buttonsTop, 87, 25);
    cancel->ModalResult = mrCancel;
    if (!inputs_.empty())
        inputs_.front()->setFocus();
}

QStringList TKeresWin::Values() const
{
    QStringList values;
    for (const TCustomSuperIO* input : inputs_)
        values << input->GetAsString();
    return values;
}

TCustomSuperIO* TKeresWin::Input(int segment) const
{
    return segment >= 1 && segment <= static_cast<int>(inputs_.size()) ? inputs_[static_cast<size_t>(segment - 1)]
                                                                      : nullptr;
}

int BuildKeyImage(const TKeyLayout& layout, const QStringList& values, uint8_t* keyBuffer)
{
    int length = 0;
    for (int s = 0; s < layout.SegmentCount; ++s) {
        const TKeyLayout::Segment& segment = layout.Segments[static_cast<size_t>(s)];
        const QByteArray bytes = SegmentBytes(segment, s < values.size() ? values[s] : QString());
        if (length + bytes.size() > 255)
            break;
        std::memcpy(keyBuffer + length, bytes.constData(), static_cast<size_t>(bytes.size()));
        length += static_cast<int>(bytes.size());
    }
    return length;
}

bool KeyMatchesValues(const TKeyLayout& layout, const uint8_t* record, const QStringList& values)
{
    for (int s = 0; s < layout.SegmentCount; ++s) {
        const TKeyLayout::Segment& segment = layout.Segments[static_cast<size_t>(s)];
        const QByteArray stored(reinterpret_cast<const char*>(record) + segment.Position - 1,
                                segment.Length);
        const QString typed = s < values.size() ? values[s].trimmed() : QString();
        if (IsNumberSegment(segment.Type)) {
            if (stored != SegmentBytes(segment, typed))
                return false;
        } else if (!stored.trimmed().startsWith(PrfStd().ToDbText(typed))) {
            return false;
        }
    }
    return true;
}
