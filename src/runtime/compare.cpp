// The total order of values.
#include "runtime/compare.h"

#include "runtime/frame_stack.h"

namespace {

inline int sign_of_difference(double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); }

inline int compare_atoms(object a, object b) {
    if (BothInt(a, b)) return a < b ? -1 : (a > b ? 1 : 0);
    double x = IsInt(a) ? (double)a : DblValue(a);
    double y = IsInt(b) ? (double)b : DblValue(b);
    return sign_of_difference(x, y);
}

// Element by element over the shorter length; nested sequences descend on
// an explicit stack of the parents' next element positions.
int compare_sequences(s1 *sa, s1 *sb) {
    struct Resume {
        object *pa, *pb;
    };
    FrameStack<Resume> parents;
    object *pa = Elems(sa) + 1;
    object *pb = Elems(sb) + 1;
    for (;;) {
        object x = *pa, y = *pb;
        if (x == NOVALUE || y == NOVALUE) {
            if (x != y) return x == NOVALUE ? -1 : 1;  // the shorter is less
            if (parents.empty()) return 0;
            pa = parents.top().pa;
            pb = parents.top().pb;
            parents.pop();
            continue;
        }
        ++pa;
        ++pb;
        if (x == y) continue;
        if (BothInt(x, y)) return x < y ? -1 : 1;
        bool xa = IsAtom(x), ya = IsAtom(y);
        if (xa || ya) {
            int r = (xa && ya) ? compare_atoms(x, y) : (xa ? -1 : 1);
            if (r != 0) return r;
            continue;
        }
        Resume &saved = parents.push();
        saved.pa = pa;
        saved.pb = pb;
        pa = Elems(SeqPtr(x)) + 1;
        pb = Elems(SeqPtr(y)) + 1;
    }
}

}  // namespace

int compare(object a, object b) {
    if (a == b) return 0;
    bool aa = IsAtom(a), ba = IsAtom(b);
    if (aa && ba) return compare_atoms(a, b);
    if (aa) return -1;  // any atom is below any sequence
    if (ba) return 1;
    return compare_sequences(SeqPtr(a), SeqPtr(b));
}

int equal(object a, object b) {
    if (a == b) return 1;
    if (BothInt(a, b)) return 0;
    return compare(a, b) == 0;
}
