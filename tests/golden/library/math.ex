-- Numbers: abs, sign, round, ceil, exp, log10, arcsin, arccos, gcd, PI, E.
include math.e

? abs(-3) ? abs(2.5) ? abs({-1, {2, -3.5}}) ? модуль(-1073741824)
? sign(-2) ? sign(0) ? sign(0.001) ? sign({-5, 5, 0}) ? знак(-1)
? round(2.5) ? round(-2.5) ? round(2.4999) ? round({1.5, -0.5, 7}) ? округлить(0.5)
? ceil(2.1) ? ceil(-2.1) ? ceil(3) ? ceil({0.5, -0.5}) ? целое_сверху(1.0001)
printf(1, "%.17g %.17g %.17g\n", {PI, E, ПИ + ЧИСЛО_Е})
? PI = 4 * arctan(1)
printf(1, "%.15g %.15g %.15g\n", {exp(1), exp(0), экспонента(-1)})
? equal(exp({0, 1}), {1, E})
? log10(1000) ? log10(1e-5) ? log10(2) ? log10({10, 100}) ? десятичный_логарифм(1e22)
? arcsin(1) = PI / 2 ? arcsin(-1) = -PI / 2 ? arcsin(0) ? arcsin(0.5)
? arccos(1) ? arccos(-1) = PI ? arccos(0) = PI / 2 ? arccos(0.5) ? арксинус({0, 1}) ? арккосинус(1)
? gcd(12, 18) ? gcd(-12, 18) ? gcd(0, 5) ? gcd(0, 0) ? gcd(1073741824, 6) ? НОД(17, 5)
