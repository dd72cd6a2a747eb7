#include "app/tasks/data/TPPCom.h"
