#pragma once
#include <string_view>

// The page the infocard pane shows: a bold caption "infocard" above the division whose content
// each selection replaces.
inline constexpr char kInfocardPage[] =
    "<TITLE>Infocard Page</TITLE>\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "\t<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n"
    "</HEAD>\r\n"
    "<BODY>\r\n"
    "<TABLE id=\"main\" width=\"100%\" border=\"0\">\r\n"
    "\t<TR id=\"0\">\r\n"
    "\t\t<TD><B>infocard</B></TD>\r\n"
    "\t</TR>\r\n"
    "\t<TR id=\"0\">\r\n"
    "\t\t<TD><DIV id=\"infocard\"></DIV></TD>\r\n"
    "\t</TR>\r\n"
    "</TABLE>\r\n"
    "</BODY>\r\n"
    "</HTML>\r\n";
inline constexpr std::string_view kInfocardPageText{kInfocardPage, sizeof kInfocardPage - 1};
