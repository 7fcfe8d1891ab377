% this MsgArea.Ctl was created by ZENOR
% ---------------------------------------------------------------------------

  MsgArea Netmail                     
    ACS   SysOp                       
    Desc  The IMAIL NetMail Area for Edge BBS
    Style *.MSG Net Pvt               
    Path  /var/spool/max/netmail
  End MsgArea                         


MsgDivisionBegin FIDO_NET Normal fido F.Net 
 MsgDivisionBegin FIDO
  MsgDivisionBegin NET
   MsgDivisionBegin ENG
    MsgArea CHAT
      ACS                               10
      Tag   FIDO.NET.ENG.CHAT
      Desc  Area FIDO.NET.ENG.CHAT
      Style Squish Echo  Pub    
      Path  /var/spool/max/1
      Origin 65535:65535/65535.65535 65535:65535/65535.65535 Test BBS
      Renum Max   1000
      Renum Days  14
    End Area
    MsgDivisionBegin CHAT
     MsgArea ASM
       ACS                               10
       Tag   FIDO.NET.ENG.CHAT.ASM
       Desc  Area FIDO.NET.ENG.CHAT.ASM
       Style Squish Echo  Pub    
       Path  /var/spool/max/1
       Origin 65535:65535/65535.65535 65535:65535/65535.65535 Test BBS
       Renum Max   1000
       Renum Days  14
     End Area
     MsgArea CHAT
       ACS                               10
       Tag   FIDO.NET.ENG.CHAT.CHAT
       Desc  Area FIDO.NET.ENG.CHAT.CHAT
       Style Squish Echo  Pub    
       Path  /var/spool/max/1
       Origin 65535:65535/65535.65535 65535:65535/65535.65535 Test BBS
       Renum Max   1000
       Renum Days  14
     End Area
    MsgDivisionEnd
   MsgDivisionEnd
  MsgDivisionEnd
  MsgDivisionBegin V1_0
   MsgArea RELEASE
     ACS                               10
     Tag   /DEV/V1.0/RELEASE
     Desc  Area /DEV/V1.0/RELEASE
     Style Squish Echo  Pub    
     Path  /var/spool/max/1
     Origin 65535:65535/65535.65535 65535:65535/65535.65535 Test BBS
     Renum Max   1000
     Renum Days  14
   End Area
  MsgDivisionEnd
 MsgDivisionEnd
 MsgDivisionBegin MAX
  MsgDivisionBegin Z
   MsgArea MAX_Z_
     ACS                               10
     Tag   MAX.Z.
     Desc  Area MAX.Z.
     Style Squish Echo  Pub    
     Path  /var/spool/max/1
     Origin 65535:65535/65535.65535 65535:65535/65535.65535 Test BBS
     Renum Max   1000
     Renum Days  14
   End Area
  MsgDivisionEnd
  MsgArea NETMAIL
    ACS                               10
    Tag   /NETMAIL
    Desc  Area /NETMAIL
    Style Squish Echo  Pub    
    Path  /var/spool/max/1
    Origin 65535:65535/65535.65535 65535:65535/65535.65535 Test BBS
    Renum Max   1000
    Renum Days  14
  End Area
  MsgDivisionBegin B
   MsgArea A/B/
     ACS                               10
     Tag   /A/B/
     Desc  Area /A/B/
     Style Squish Echo  Pub    
     Path  /var/spool/max/1
     Origin 65535:65535/65535.65535 65535:65535/65535.65535 Test BBS
     Renum Max   1000
     Renum Days  14
   End Area
  MsgDivisionEnd
 MsgDivisionEnd
 MsgDivisionBegin FIDO
  MsgDivisionBegin NET
   MsgArea GER
     ACS                               10
     Tag   FIDO.NET.GER
     Desc  Area FIDO.NET.GER
     Style Squish Echo  Pub    
     Path  /var/spool/max/1
     Origin 65535:65535/65535.65535 65535:65535/65535.65535 Test BBS
     Renum Max   1000
     Renum Days  14
   End Area
   MsgArea TAB_BED
     ACS                               10
     Tag   FIDO.NET.TAB	BED
     Desc  Line break  (dt)
     Style Squish Echo  Pub     HighBit  
     Path  /var/spool/max/1
     Origin 65535:65535/65535.65535 65535:65535/65535.65535 Test BBS
     Renum Max   1000
     Renum Days  14
   End Area
  MsgDivisionEnd
 MsgDivisionEnd
MsgDivisionEnd

MsgDivisionBegin MÑRCHEN Normal tales 
 MsgArea GRÅN
   ACS                               10
   Tag   MÑRCHEN.GRÅN
   Desc  GrÅne MÑrchen (dt)
   Style Squish Echo  Pub     HighBit  
   Path  /var/spool/max/2
   Origin 65535:65535/65535.65535 65535:65535/65535.65535 ooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
   Renum Max   1000
   Renum Days  14
 End Area
MsgDivisionEnd
