/*
 * Shows one topic's discussion in a window of its own. ShowTopicWindow builds it, has LoadTopic
 * fill the header and the contributions, and lets it go once it is shown. NewItem adds a
 * contribution and renders the whole discussion again through LoadItems. The header's labels sit
 * in no layout: LayoutHeader places them by hand on each resize and each time SetOneLineHeader
 * sets the header's height.
 */
#include "tools/kova/topics/TfrmTopic.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "tools/kova/common/KovaRichRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/ExpandBox.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/KovaTopics.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace kova::topics {

namespace {

// The last of the three lines starts at 42 and is 17 high, ending at 59, so it fits in 65; the
// single line ends at 21, inside 30.
constexpr int FullHeader = 65;
constexpr int OneLineHeight = 30;
constexpr int DateWidth = 110;

}  // namespace

TfrmTopic::TfrmTopic(common::TKovaCom& com, QWidget* owner) : QWidget(owner, Qt::Window), com_(com)
{
    setObjectName(QStringLiteral("frmTopic"));
    setAttribute(Qt::WA_DeleteOnClose);
    pnHeader = new QWidget(this);
    pnHeader->setObjectName(QStringLiteral("pnHeader"));
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, pnHeader);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    label("lbNameCaption", QStringLiteral("Cím:"))->setGeometry(24, 4, 60, 17);
    lbUserCaption = label("lbUserCaption", QStringLiteral("Nyitotta:"));
    lbUserCaption->setGeometry(24, 23, 60, 17);
    label("lbDateCaption", QStringLiteral("Dátum:"))->setObjectName(QStringLiteral("lbDateCaption"));
    lbName = label("lbName", {});
    lbUser = label("lbUser", {});
    lbDate = label("lbDate", {});
    ebHeader = new TExpandBox(pnHeader);
    ebHeader->setObjectName(QStringLiteral("ebHeader"));
    ebHeader->setGeometry(6, 6, 11, 11);
    ebHeader->OnExpandBox = [this](TExpandBox*, bool& allow) {
        // The box's own change is refused, because SetOneLineHeader sets the box along with the
        // action and the height.
        allow = false;
        SetOneLineHeader(!oneLine_);
    };
    Rich = new QTextBrowser(this);
    Rich->setObjectName(QStringLiteral("Rich"));
    // Stops the browser from navigating by itself; anchorClicked still comes, and the link goes to
    // OpenRichLink.
    Rich->setOpenLinks(false);
    connect(Rich, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        try {
            common::OpenRichLink(com_, link.toString());
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnHeader);
    layout->addWidget(Rich);

    aNewItem = new QAction(QStringLiteral("Új hozzászólás"), this);
    aNewItem->setObjectName(QStringLiteral("aNewItem"));
    aNewItem->setShortcut(QKeySequence(Qt::Key_F1));
    connect(aNewItem, &QAction::triggered, this, [this] {
        try {
            NewItem();
        } catch (const Exception& error) {
            helpers::HideWorking();
            PrfStd().Alert(error.Message());
        }
    });
    aOneLine = new QAction(QStringLiteral("Egysoros fejléc"), this);
    aOneLine->setObjectName(QStringLiteral("aOneLine"));
    aOneLine->setCheckable(true);
    // triggered comes from the user and not from setChecked, so SetOneLineHeader can set the
    // action without being called again.
    connect(aOneLine, &QAction::triggered, this, [this](bool on) { SetOneLineHeader(on); });
    addActions({aNewItem, aOneLine});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(520, 420);
    // Needs the labels, the box and the action, so it follows their creation.
    SetOneLineHeader(false);
    helpers::LoadKovaPlacement(this);
}

TfrmTopic::~TfrmTopic()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

// Only the date part is compared with today, so a topic opened at 23:50 counts as yesterday's ten
// minutes later.
QString TfrmTopic::DateText(const QDateTime& created, const QDate& today)
{
    QString text = data::DateToEditText(created);
    if (created.date() == today)
        text += QStringLiteral(" (Ma)");
    else if (created.date() == today.addDays(-1))
        text += QStringLiteral(" (Tegnap)");
    return text + u' ' + data::KovaTimeToText(created);
}

void TfrmTopic::LoadTopic(int topicId)
{
    // GetTopic comes first: if it raises, the window still holds its former topic and texts.
    const data::TTopicRecord topic = data::TKovaTopics(com_.DM()).GetTopic(topicId);
    topicId_ = topicId;
    setWindowTitle(topic.Name);
    lbName->setText(topic.Name);
    lbUser->setText(com_.Caches().Users.GetUserName(topic.UserID));
    lbDate->setText(DateText(topic.Created, QDate::currentDate()));
    LoadItems();
}

void TfrmTopic::LoadItems()
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    com_.RenderTopicItems(topicId_, *Rich);
}

void TfrmTopic::NewItem()
{
    // -1 means nothing was added, so the discussion is not rendered again.
    if (com_.AddTopicItem(topicId_) != -1)
        LoadItems();
}

void TfrmTopic::SetOneLineHeader(bool oneLine)
{
    oneLine_ = oneLine;
    aOneLine->setChecked(oneLine);
    ebHeader->SetChecked(oneLine);
    pnHeader->setFixedHeight(oneLine ? OneLineHeight : FullHeader);
    LayoutHeader();
}

// With one line and a width of 520, the name runs from 90 to 350, the date caption from 354 to 398
// and the date from 400 to 510. Below 260 the name's width would turn negative, so it stops at 0.
void TfrmTopic::LayoutHeader()
{
    const int width = pnHeader->width();
    auto* dateCaption = pnHeader->findChild<QLabel*>(QStringLiteral("lbDateCaption"));
    lbUserCaption->setVisible(!oneLine_);
    lbUser->setVisible(!oneLine_);
    if (oneLine_) {
        lbName->setGeometry(90, 4, std::max(0, width - 120 - 90 - 50), 17);
        dateCaption->setGeometry(width - 120 - 46, 4, 44, 17);
        lbDate->setGeometry(width - 120, 4, DateWidth, 17);
    } else {
        lbName->setGeometry(90, 4, std::max(0, width - 100), 17);
        lbUser->setGeometry(90, 23, std::max(0, width - 100), 17);
        dateCaption->setGeometry(24, 42, 60, 17);
        lbDate->setGeometry(90, 42, std::max(0, width - 100), 17);
    }
}

void TfrmTopic::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutHeader();
}

TfrmTopic* ShowTopicWindow(common::TKovaCom& com, int topicId)
{
    // The unique_ptr frees the window if loading raises; after release, closing the window is what
    // deletes it.
    auto window = std::make_unique<TfrmTopic>(com, com.FormOwner());
    window->LoadTopic(topicId);
    window->show();
    return window.release();
}

}  // namespace kova::topics
