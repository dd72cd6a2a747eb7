/*
 * Fills the topic hooks in com.Windows with lambdas, so that callers can open the topic windows
 * without including their classes.
 */
#include "tools/kova/topics/InstallTopicWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/topics/TfrmNewTopic.h"
#include "tools/kova/topics/TfrmNews.h"
#include "tools/kova/topics/TfrmTopic.h"
#include "tools/kova/topics/TfrmTopics.h"

namespace kova::topics {

// The lambdas hold com by reference and are stored in com itself, so a copy of them must not
// outlive it. A second call replaces the hooks with equal ones.
void InstallTopicWindows(common::TKovaCom& com)
{
    common::TKovaWindows& windows = com.Windows;
    windows.ShowTopics = [&com] { TfrmTopics::ShowAll(com); };
    windows.ShowMyTopics = [&com] { TfrmTopics::ShowMyTopics(com); };
    windows.ShowProjectTopics = [&com](int projectId) { TfrmTopics::ShowProjectTopics(com, projectId); };
    windows.ShowAreaTopics = [&com](int areaId) { TfrmTopics::ShowAreaTopics(com, areaId); };
    windows.ShowReportTopics = [&com](int reportId) { TfrmTopics::ShowReportTopics(com, reportId); };
    windows.OpenTopic = [&com](int topicId) { ShowTopicWindow(com, topicId); };
    windows.ShowNews = [&com] { (new TfrmNews(com.FormOwner()))->show(); };
    windows.RunTopicDialog = [&com](common::TKovaTopicRequest& request) {
        return TfrmNewTopic::Execute(com, request);
    };
}

}  // namespace kova::topics
