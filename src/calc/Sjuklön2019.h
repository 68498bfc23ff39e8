// Sick pay under the sick-pay act as in force since 2019: pay from the first
// day of a sick period, less one karensavdrag a period.
//
// The sick pay is the percent of the pay lost that the sick-pay settings
// hold (by the act 80 %). The deduction is 20 % of the sick pay for an
// average week, that is 0,2 × percent/100 × the hours of an average week ×
// the hourly pay (80 %, 40 h at 150 kr: 960 kr). Which days make a period (a
// relapse within five days continues the last one; no more than ten
// deductions in twelve months) the worker counts: the program is given the
// number of deductions in the month.
#pragma once

namespace lönvimra {

// The month's karensavdrag in kronor: `antal` deductions of the same amount,
// each rounded to whole öre (halves away from zero) as a payslip states it,
// before they are added up. Nothing when the count, the hours, the pay or the
// percent is zero, negative or not a number.
double karensavdrag(int antal, double timmarVecka, double timlön, double sjuklönProcent);

}  // namespace lönvimra
