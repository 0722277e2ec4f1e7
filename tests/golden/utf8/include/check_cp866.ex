-- An error for --check in a CP866 program: a Russian name it lacks.
целое счёт
счёт = итог
