// The article card's production and valuation pictures: numbered icons of
// the container store KONTENER, chosen by a double click.
#include "app/masterdata/articlecard/TCikkForm.h"

#include "app/records/term/TTerm.h"
#include "base/core/TSysr.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTabWidget>

namespace {

// A label that reports its double click.
class TPictureLabel : public QLabel {
public:
    // The callback must not be empty, since calling an empty std::function throws.
    TPictureLabel(QWidget* parent, std::function<void()> onDoubleClick)
        : QLabel(parent), onDoubleClick_(std::move(onDoubleClick))
    {
        setFixedSize(72, 72);
        setFrameShape(QFrame::Box);
        setAlignment(Qt::AlignCenter);
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { onDoubleClick_(); }

private:
    std::function<void()> onDoubleClick_;
};

} // namespace

// Builds one page per picture kind, each with a list of icons and a label for the chosen one.
// Activating an icon takes its number, and a double click on the label takes 0, which clears the
// picture.
void TCikkForm::SetUpPictures()
{
    auto* other = Pages->widget(2);
    auto* pictures = new QTabWidget(other);
    pictures->setObjectName(QStringLiteral("Kepek"));
    for (const bool production : {true, false}) {
        auto* page = new QWidget(pictures);
        auto* layout = new QHBoxLayout(page);
        auto* list = new QListWidget(page);
        list->setViewMode(QListView::IconMode);
        auto* picture = new TPictureLabel(page, [this, production] { TakePicture(production, 0); });
        layout->addWidget(list);
        layout->addWidget(picture);
        connect(list, &QListWidget::itemActivated, this, [this, production](QListWidgetItem* item) {
            // The icon's number is expected in the item's UserRole; an item without one gives 0
            // and so clears the picture.
            TakePicture(production, item->data(Qt::UserRole).toInt());
        });
        (production ? TermKepek : ErtKepek) = list;
        (production ? TermKep : ErtKep) = picture;
        pictures->addTab(page, production ? QStringLiteral("Termelés (&Q)") : QStringLiteral("Érté&kszámítás"));
    }
    auto* grid = static_cast<QGridLayout*>(other->layout());
    grid->addWidget(pictures, grid->rowCount(), 0);
    // The container store is created here only when it is switched on; otherwise FillPictureLists
    // creates it when first needed.
    if (Sysr().kontener)
        containers_ = std::make_unique<TTerm>();
}

void TCikkForm::FillPictureLists()
{
    if (!containers_)
        containers_ = std::make_unique<TTerm>();
    // Emptied first, so that filling again does not double the icons.
    for (QListWidget* list : {TermKepek, ErtKepek})
        list->clear();
    containers_->FillIconList(*TermKepek, 1);
    containers_->FillIconList(*ErtKepek, 2);
}

// Shows a picture and keeps its number in termkep_ or ertkep_, depending on the label. A number
// without a record is kept as 0, while a record without an image keeps its number and shows an
// empty label.
void TCikkForm::ShowPicture(QLabel* picture, int number)
{
    // A missing record clears the picture.
    const bool exists = number != 0 && containers_ && !containers_->ContainerName(uint8_t(number)).isEmpty();
    const QImage image = exists ? containers_->ContainerImage(uint8_t(number)) : QImage();
    picture->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    (picture == TermKep ? termkep_ : ertkep_) = exists ? uint8_t(number) : 0;
}

void TCikkForm::TakePicture(bool production, int number)
{
    // The user's choice counts only in an edit; ShowPicture itself has no such check.
    if (!Sysr().kontener || Mode() == Browsing)
        return;
    ShowPicture(production ? TermKep : ErtKep, number);
}
