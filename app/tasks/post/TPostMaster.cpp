#include "app/tasks/post/TPostMaster.h"
