// The discussion of one topic: its name, opener and date above, every
// contribution below; "Új hozzászólás" (F1) adds one. The header shows three
// lines (65 pixels) or one (30 pixels, the date beside the name). The
// window frees itself when closed.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QTextBrowser;

namespace kova {
class TExpandBox;
}

namespace kova::common {
class TKovaCom;
}

namespace kova::topics {

class TfrmTopic : public QWidget {
    Q_OBJECT
public:
    TfrmTopic(common::TKovaCom& com, QWidget* owner);
    ~TfrmTopic() override;

    // Raises the data module's not-found text for a topic that is gone.
    void LoadTopic(int topicId);
    void NewItem();
    void SetOneLineHeader(bool oneLine);
    bool OneLineHeader() const { return oneLine_; }
    int TopicID() const { return topicId_; }

    // "Dátum:"'s text: the date, " (Ma)" or " (Tegnap)" when it applies, a
    // blank and the time.
    static QString DateText(const QDateTime& created, const QDate& today);

    QWidget* pnHeader;
    QLabel* lbName;
    QLabel* lbUser;
    QLabel* lbDate;
    QLabel* lbUserCaption;
    TExpandBox* ebHeader;
    QTextBrowser* Rich;
    QAction* aNewItem;
    QAction* aOneLine;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutHeader();
    void LoadItems();

    common::TKovaCom& com_;
    int topicId_ = -1;
    bool oneLine_ = false;
};

// A new discussion window of the topic, loaded and shown; a topic that
// cannot be loaded raises and no window stays.
TfrmTopic* ShowTopicWindow(common::TKovaCom& com, int topicId);

}  // namespace kova::topics
