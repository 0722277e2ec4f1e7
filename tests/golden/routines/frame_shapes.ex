-- Recursion through frames of every shape: many parameters passed on in
-- another order, a frame of more than 64 cells, call_func recursion whose
-- argument lists are the caller's temporaries, and mutual recursion.
without warning
function rot(integer p0, integer p1, integer p2, integer p3, integer p4,
             integer p5, integer p6, integer p7, integer p8, integer p9, integer depth)
    if depth = 0 then
        return p0 * 1000 + p9
    end if
    return rot(p1, p2, p3, p4, p5, p6, p7, p8, p9, p0, depth - 1) + p0
end function
? rot(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 25)

function big(integer n)
    atom v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15, v16, v17, v18, v19, v20, v21, v22, v23, v24, v25, v26, v27, v28, v29, v30, v31, v32, v33, v34, v35, v36, v37, v38, v39, v40, v41, v42, v43, v44, v45, v46, v47, v48, v49, v50, v51, v52, v53, v54, v55, v56, v57, v58, v59, v60, v61, v62, v63, v64, v65, v66, v67, v68, v69
    sequence tail
    v0 = n + 0.5
    v35 = n * 2
    v69 = n * 3
    tail = {n, v69}
    if n > 0 then
        v0 += big(n - 1)
    end if
    return v0 + v35 + length(tail) + v69
end function
? big(30)

function seqrec(sequence s, integer n)
    if n = 0 then
        return s
    end if
    return call_func(routine_id("seqrec"), {s & n, n - 1}) & length(s)
end function
? seqrec({}, 5)

integer pong_id
function ping(object x, integer n)
    if n = 0 then
        return x
    end if
    return call_func(pong_id, {{x, x * 1.5}, n - 1})
end function
function pong(object x, integer n)
    return ping(x[2] + length(x), n)
end function
pong_id = routine_id("pong")
? ping(1, 10)
