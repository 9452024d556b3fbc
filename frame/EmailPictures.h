#pragma once
// The pictures of the e-mail boxes (foundation/PictureMask.h): letters, digits
// and dots, "@", a domain of letters and digits, ".", and one of the 260
// top-level domains the forms know. The hyphenated picture also takes "-" in
// the domain ("mail-1.com"); the plain one refuses it.
#include <array>
#include <cstddef>

namespace email_picture_detail {

inline constexpr char kLocalPart[] = "*{?,.,#};@";
inline constexpr char kPlainDomain[] = "*{?,#}.";
inline constexpr char kHyphenDomain[] = "*{?,#,-}.";
inline constexpr char kTopLevelDomains[] =
    "{a{c,d,e[ro],f,g,i,l,m,n,o,q,r,s,t,u,z},b{a,b,d,e,f,g,h,i[z],j,m,n,o,r,s,t,v,w,y,z},"
    "c{a,c,d,f,g,h,i,k,l,m,n,o[m,op],r,s,u,v,x,y,z},d{e,j,k,m,o,z},e{c,du,e,g,h,r,s,t},f{i,j,k,m,o,r,x},"
    "g{a,b,d,e,f,g,h,i,l,m,n,ov,p,q,r,s,t,u,w,y},h{k,m,n,r,t,u},i{d,e,l,m,n[fo,t],o,q,r,s,t},j{e,m,o,p},"
    "k{e,g,h,i,m,n,p,r,w,y,z},l{a,b,c,i,k,r,s,t,u,v,y},"
    "m{a,c,d,g,h,il,k,l,m,n,o,p,q,r,s,t,u[seum],v,w,x,y,z},n{a[me],c,e[t],f,g,i,l,o,p,r,t,u,z},o{m,rg},"
    "p{a,e,f,g,h,k,l,m,n,r[o],t,w,y},qa,r{e,o,u,w},s{a,b,c,d,e,g,h,i,j,k,l,m,n,o,r,t,u,v,y},"
    "t{c,d,f,g,h,j,k,m,n,o,p,r,t,v,w,z},u{a,g,k,m,s,y,z},v{a,c,e,g,i,n,u},w{f,s},y{e,t,u},z{a,m,r,w}}";

template <std::size_t A, std::size_t B, std::size_t C>
constexpr std::array<char, A + B + C - 2> Joined(const char (&a)[A], const char (&b)[B], const char (&c)[C])
{
    std::array<char, A + B + C - 2> out{};
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < A; ++i)
        out[at++] = a[i];
    for (std::size_t i = 0; i + 1 < B; ++i)
        out[at++] = b[i];
    for (std::size_t i = 0; i < C; ++i)
        out[at++] = c[i];
    return out;
}

inline constexpr auto kPlain = Joined(kLocalPart, kPlainDomain, kTopLevelDomains);
inline constexpr auto kHyphen = Joined(kLocalPart, kHyphenDomain, kTopLevelDomains);

} // namespace email_picture_detail

inline constexpr const char* kEmailPicture = email_picture_detail::kPlain.data();
inline constexpr const char* kHyphenEmailPicture = email_picture_detail::kHyphen.data();
