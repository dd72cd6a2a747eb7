// The stock-taking windows' menu codes.
#pragma once

void RegisterStocktakingFunctions();
