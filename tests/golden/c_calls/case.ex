function f(atom a) return {a} end function
function two(atom a, atom b) return a + b end function
{#03000008}, #03000008}), {1.5})
