// The sheets a voucher's print image carries beside its pages, written
// through the report-sheet writer into sheet windows the image keeps:
//
// - the component list ("jegyz"): each item's component rows (BIZVAR) with
//   their total, and with "bizmin" the identifiers of items and components
//   (BIZMIN); texts and widths from VARIA.<language>;
// - the customs-tariff annex ("vamannex"): quantity, net mass, value and
//   currency amount per customs tariff number; texts from VAMANNEX.<language>;
// - the stock-location instruction "Ki-Betárolási utasítás" of invoices and
//   delivery notes (types 1, 2, 12, 13): the rows that lie on storage boxes,
//   a warehouse's rows after its name.
//
// A missing text file is said once ("Nyitás hiba"); its sheet is built with
// empty texts.
#pragma once

class TBiz;

// Builds the sheets the settings and the voucher of the loaded image call
// for into its AttachmentSheet, TariffSheet and LocationSheet; a sheet
// without rows is not made. The masses go through the image's quantity
// converter.
void AttachSheets(TBiz& biz);
