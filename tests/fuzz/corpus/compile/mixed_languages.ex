-- Mixed: English and Russian spellings side by side, even within one statement (CP866 text).

функция fahrenheit(atom celsius)
    return celsius * 9 / 5 + 32
стоп function

procedure rule(целое width)
    вывести(1, repeat('-', width) & "\n")
end процедура

sequence feel

printf(1, "%8s %10s  %s\n", {"Celsius", "Fahrenheit", "feels"})
rule(32)
for c = -20 до 40 by 10 цикл
    если c < 0 then
        feel = "freezing"
    а_если c < 15 то
        feel = "cold"
    elsif c < 25 then
        feel = "mild"
    иначе
        feel = "hot"
    end если
    печатать_в_формате(1, "%8d %10.1f  %s\n", {c, fahrenheit(c), feel})
стоп for
rule(32)
-- length and длина are one built-in: this prints {3,3}
? {length("hot"), длина("hot")}
