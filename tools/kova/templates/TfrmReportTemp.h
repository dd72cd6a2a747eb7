// "Eseménysablonok": the templates of kovaTemp.ini in name order, with the
// names of their project, area and type; a new event from one, or one
// deleted.
#pragma once

#include <QWidget>

class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::templates {

class TfrmReportTemp : public QWidget {
    Q_OBJECT
public:
    TfrmReportTemp(common::TKovaCom& com, QWidget* owner);

    // A project or area gone leaves its column empty: every template stays
    // reachable and deletable.
    void LoadList();

private:
    void UpdateActions();
    void NewReport();
    void ModifyTemplate();
    void DeleteTemplate();

    common::TKovaCom& com_;
    QTreeWidget* lv_;
};

} // namespace kova::templates
