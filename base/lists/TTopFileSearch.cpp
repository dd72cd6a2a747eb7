/*
 * Asks for the values of a key in a window, turns them into a key image and positions the file on
 * the first record not below it. When the filter button is chosen, Search goes to Execute instead,
 * which runs a TSzuroForm and applies its text to the file. File must be set before either is
 * called.
 */
#include "base/lists/TTopFileSearch.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/KeySearch.h"
#include "base/lists/TSzuroForm.h"
#include "base/records/TTopFile.h"

#include <QCheckBox>
#include <QWidget>

#include <array>

TTopFileSearch::TTopFileSearch(QWidget* owner)
    : QObject(owner)
    , owner_(owner)
{
}

bool TTopFileSearch::Search(void* record, int32_t& position)
{
    // Put back both when the captions cannot be read and after the window has closed.
    const QString savedName = SIOLastName();
    File->LoadKeyLayout(KeyNum);
    const TKeyLayout layout = File->KeyLayout;
    QStringList captions;
    if (!ReadKeyCaptions(File->FileName, KeyNum, layout.SegmentCount, captions)) {
        SIOLastName() = savedName;
        return false;
    }
    int result = 0;
    QStringList values;
    {
        // The inner block destroys the window before the filter dialog or the file call, so the
        // values are copied out first.
        TKeresWin window(captions, Options & OfferFilter, QString(), owner_);
        if (owner_ != nullptr)
            window.move(owner_->window()->geometry().center()
                        - QPoint(window.width() / 2, window.height() / 2));
        result = ShowModalScripted(&window);
        values = window.Values();
    }
    SIOLastName() = savedName;
    if (result == mrYes) {
        Execute();
        return false;
    }
    if (result != mrOk)
        return false;
    std::array<uint8_t, 257> key{};
    BuildKeyImage(layout, values, key.data());
    File->DataLen = static_cast<uint16_t>(File->RecordLength());
    File->btrv(filtered_op::kGetGreaterOrEqual, record, KeyNum, key.data());
    position = 0;
    File->GetPosition(position);
    return true;
}

QString TTopFileSearch::FilterValueName() const
{
    return FilterValueNameOf(owner_ != nullptr ? owner_->window() : nullptr);
}

void TTopFileSearch::Execute()
{
    // Made once and then kept, with the field list of the first call; later calls show the same
    // form again.
    if (form_ == nullptr) {
        form_ = new TSzuroForm(QStringLiteral("Szűrők megadása"), FilterFieldsOf(*File), owner_);
        form_->CbSelect->hide();
        form_->Apply = [this](const QString& text) {
            return ApplyFilterText(*File, FilterValueName(), text);
        };
    }
    form_->ShowFilter(File->Where());
}
