// The menu codes of the reservation from orders (STOCKRES) and of the
// reserved-stock list (RESLIS).
#pragma once

void RegisterReservationFunctions();
