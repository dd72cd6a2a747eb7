// "Hírújság": a window with no content of its own yet; it keeps its place
// and frees itself when closed.
#pragma once

#include <QWidget>

namespace kova::topics {

class TfrmNews : public QWidget {
    Q_OBJECT
public:
    explicit TfrmNews(QWidget* owner);
    ~TfrmNews() override;
};

}  // namespace kova::topics
